#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::camera {

// What a virtual camera asks the real camera to be: a pose and a lens.
struct LensSettings {
  float FieldOfView = 60.0f;  // vertical, degrees
  float NearClipPlane = 0.3f;
  float FarClipPlane = 1000.0f;
};

struct CameraState {
  glm::vec3 Position{0.0f};
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
  LensSettings Lens;
};

// Blends two states: positions and lenses linearly, rotations spherically.
CameraState Lerp(const CameraState& a, const CameraState& b, float t);

// How a blend eases from one camera to the next over its time.
enum class BlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear };

struct BlendDefinition {
  BlendStyle Style = BlendStyle::EaseInOut;
  float Time = 2.0f;  // seconds

  // The share of the new camera after `elapsed` seconds, 0..1.
  float Evaluate(float elapsed) const;
};

// Exponential damping as cameras use it: after `dampTime` seconds 99% of `initial` is covered.
// A non-positive dampTime or a negative deltaTime covers it all at once.
float Damp(float initial, float dampTime, float deltaTime);
glm::vec3 Damp(const glm::vec3& initial, const glm::vec3& dampTime, float deltaTime);

}  // namespace engine::camera
