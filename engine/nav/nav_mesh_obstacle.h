#pragma once

#include <glm/glm.hpp>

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

enum class NavMeshObstacleShape : int { Capsule = 0, Box = 1 };

// Something agents steer around while it is enabled and active, wherever its object goes. It
// does not cut the mesh: agents plan through it and avoid it locally, as they avoid each other.
// Its size follows the object's scale.
class NavMeshObstacle final : public scene::Behaviour {
 public:
  NavMeshObstacle() = default;
  NavMeshObstacle(const NavMeshObstacle& other);
  ~NavMeshObstacle() override;
  static void DeclareFields(serial::Fields<NavMeshObstacle>& fields);

  NavMeshObstacleShape Shape() const { return shape_; }
  void SetShape(NavMeshObstacleShape shape);
  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  const glm::vec3& Size() const { return size_; }  // box
  void SetSize(const glm::vec3& size);
  float Radius() const { return radius_; }  // capsule
  void SetRadius(float radius);
  float Height() const { return height_; }  // capsule
  void SetHeight(float height);

  // Circles on the ground that stand for the obstacle to the crowd: a capsule is one, a box a
  // row along its longer side. Each is (x, foot height, z, radius); `height` gets the height.
  int Footprint(glm::vec4* circles, int capacity, float* height) const;
  static constexpr int kMaxCircles = 8;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  friend struct detail::NavImpl;
  void Changed();

  NavMeshObstacleShape shape_ = NavMeshObstacleShape::Box;
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;

  NavSystem* system_ = nullptr;
  int members_[kMaxCircles] = {-1, -1, -1, -1, -1, -1, -1, -1};
  int memberCount_ = 0;
  bool dirty_ = true;
};

}  // namespace engine::nav
