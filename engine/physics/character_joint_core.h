#pragma once

#include <memory>

#include <glm/vec3.hpp>

namespace engine::physics {

class BodyCore;
class PhysicsWorld;

// Limits of a character joint, in degrees: twist about the joint's axis between low and high,
// swing off the axis up to swing1 towards the swing axis and up to swing2 across it. Swings of 0
// make a hinge (knees, elbows).
struct CharacterJointLimits {
  float lowTwist = -20.0f;
  float highTwist = 70.0f;
  float swing1 = 40.0f;
  float swing2 = 40.0f;
};

// A ball joint with twist and swing limits (a cone-twist constraint) between a body and its
// connected body, anchored at a point of the body's frame and holding the relative pose they have
// when made. The two bodies never collide with each other. It holds whether the bodies are
// kinematic or dynamic, and goes when either body does.
class CharacterJointCore {
 public:
  CharacterJointCore(PhysicsWorld& world, BodyCore& body, BodyCore& connectedBody,
                     const glm::vec3& anchor, const glm::vec3& axis, const glm::vec3& swingAxis,
                     const CharacterJointLimits& limits);
  ~CharacterJointCore();
  CharacterJointCore(const CharacterJointCore&) = delete;
  CharacterJointCore& operator=(const CharacterJointCore&) = delete;

  BodyCore* Body() const;
  BodyCore* ConnectedBody() const;
  bool IsHolding() const;
  // The anchor in world space as each body carries it (equal while the joint holds).
  glm::vec3 WorldAnchor() const;
  glm::vec3 ConnectedWorldAnchor() const;
  // Out of the world for good (its body or the world went).
  void Detach();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
