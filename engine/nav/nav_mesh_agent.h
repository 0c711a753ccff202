#pragma once

#include <glm/glm.hpp>

#include "engine/nav/nav_mesh_data.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::nav {

class NavSystem;
namespace detail {
struct NavImpl;
}

// A walker on the navigation mesh: a member of its world's crowd while enabled and active,
// placed on the mesh where its object stands; put away with its object (as a pooled walker is), it
// drops its path. It plans a path to its destination over the areas of its mask, steers along it
// around other agents and obstacles, brakes to stand within its stopping distance, and turns its
// object toward where it steers at its angular speed. With position updates on, the crowd moves
// the object; with them off the object is left alone (the animation moves it) and the agent
// follows whatever NextPosition it is given. Sizes are in metres, the object's scale is not
// applied.
class NavMeshAgent final : public scene::Behaviour {
 public:
  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent& other);
  ~NavMeshAgent() override;
  static void DeclareFields(serial::Fields<NavMeshAgent>& fields);

  // Placed on the mesh (false while disabled, without a mesh, or where no mesh is near).
  bool IsOnNavMesh() const;
  // Plans to the mesh point nearest `target`; false (and the old destination kept) when the agent
  // is not on the mesh or no mesh point is near the target.
  bool SetDestination(const glm::vec3& target);
  glm::vec3 Destination() const { return destination_; }
  bool HasDestination() const { return hasDestination_; }
  // Distance left along the path: 0 without a destination, infinite while the path is planned.
  float RemainingDistance() const;

  float Speed() const { return speed_; }
  void SetSpeed(float speed);
  glm::vec3 Velocity() const;

  // Moves the agent to the mesh point nearest `position` (and the object, with position
  // updates), dropping its path and destination; false when no mesh is near.
  bool Warp(const glm::vec3& position);
  // The agent's simulated position. Setting it moves the agent there along the mesh without
  // dropping its path (how an animated body drags its agent along).
  glm::vec3 NextPosition() const;
  void SetNextPosition(const glm::vec3& position);
  bool UpdatePosition() const { return updatePosition_; }
  // Turned back on, the object jumps to the agent's position.
  void SetUpdatePosition(bool update);

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration);
  float AngularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
  int AreaMask() const { return areaMask_; }
  void SetAreaMask(int mask);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  friend struct detail::NavImpl;

  // Editor-set fields.
  float speed_ = 3.5f;
  float angularSpeed_ = 120.0f;
  float acceleration_ = 8.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int areaMask_ = kAllAreas;

  NavSystem* system_ = nullptr;
  int member_ = -1;  // crowd index, -1 outside the crowd
  bool updatePosition_ = true;
  bool hasDestination_ = false;
  bool paramsDirty_ = true;
  glm::vec3 destination_{0.0f};
  glm::vec3 requested_{0.0f};  // the point last asked for, before it was put on the mesh
  glm::vec3 written_{0.0f};    // where the crowd last put the object
  float appliedSpeed_ = -1.0f;
};

}  // namespace engine::nav
