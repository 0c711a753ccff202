#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics {

// Numeric values are the ones stored in scene and configuration assets.
enum class ForceMode : int {
  Force = 0,           // continuous, mass-dependent (N), applied over the next step
  Acceleration = 5,    // continuous, mass-independent (m/s^2)
  Impulse = 1,         // instant, mass-dependent (N s)
  VelocityChange = 2,  // instant, mass-independent (m/s)
};

enum class RigidbodyInterpolation : int { None = 0, Interpolate = 1, Extrapolate = 2 };

// Per-axis freezes in world axes; a bit set.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Whether a query reports trigger colliders. UseGlobal follows the world's
// QueriesHitTriggers setting (on by default).
// How a body's motion is tested for contacts: once per step at its end pose, or swept along the
// step so a small fast body cannot pass through a thin one.
enum class CollisionDetectionMode : int { Discrete = 0, Continuous = 1, ContinuousDynamic = 2 };

enum class QueryTriggerInteraction : int { UseGlobal = 0, Ignore = 1, Collide = 2 };

enum class PhysicMaterialCombine : int { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };

// Surface response of a collider. Bullet has one friction coefficient per contact: the dynamic
// friction is the one used while sliding and at rest; staticFriction is kept for assets and for
// contact modification. When the two colliders of a contact ask for different combine modes, the
// stronger mode wins, in the order Average < Minimum < Multiply < Maximum.
struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
};

// Position and rotation of a body or collider in world space (no scale).
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine::physics
