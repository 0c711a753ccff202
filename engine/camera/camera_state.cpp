/*
 * The arithmetic behind camera blends and damping: mixing two states, easing the mix over time,
 * and exponential damping. The functions keep no state, so callers track elapsed time and the
 * remaining distance themselves.
 */
#include "engine/camera/camera_state.h"

#include <algorithm>
#include <cmath>

namespace engine::camera {

CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  CameraState out;
  out.Position = a.Position + (b.Position - a.Position) * t;
  // Normalized so that rounding does not leave a quaternion that is slightly off unit length.
  out.Rotation = glm::normalize(glm::slerp(a.Rotation, b.Rotation, t));
  out.Lens.FieldOfView = a.Lens.FieldOfView + (b.Lens.FieldOfView - a.Lens.FieldOfView) * t;
  out.Lens.NearClipPlane = a.Lens.NearClipPlane + (b.Lens.NearClipPlane - a.Lens.NearClipPlane) * t;
  out.Lens.FarClipPlane = a.Lens.FarClipPlane + (b.Lens.FarClipPlane - a.Lens.FarClipPlane) * t;
  return out;
}

float BlendDefinition::Evaluate(float elapsed) const {
  // Also keeps a zero Time out of the division below.
  if (Style == BlendStyle::Cut || Time <= 0.0f) return 1.0f;
  float t = std::clamp(elapsed / Time, 0.0f, 1.0f);
  switch (Style) {
    case BlendStyle::EaseInOut:
      // After 0.5 s of a 2 s blend t is 0.25, which gives 0.0625 * 2.5 = 0.15625.
      return t * t * (3.0f - 2.0f * t);
    case BlendStyle::EaseIn:
      return t * t;
    case BlendStyle::EaseOut:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case BlendStyle::HardIn:
      return t * t * t;
    case BlendStyle::HardOut:
      return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    case BlendStyle::Linear:
    default:
      return t;
  }
}

namespace {
// ln(1 / 0.01): the residual left after one damping time.
constexpr float kLogNegligibleResidual = 4.60517019f;
}  // namespace

// Returns the part to move now, not what is left. With dampTime 1, a step of 0.5 covers 90%; a
// second step covers 90% of the remaining 10%, so two half steps reach the same 99% as one full
// step.
float Damp(float initial, float dampTime, float deltaTime) {
  if (dampTime <= 0.0f || deltaTime < 0.0f) return initial;
  float k = kLogNegligibleResidual / dampTime;
  return initial * (1.0f - std::exp(-k * deltaTime));
}

glm::vec3 Damp(const glm::vec3& initial, const glm::vec3& dampTime, float deltaTime) {
  return {Damp(initial.x, dampTime.x, deltaTime), Damp(initial.y, dampTime.y, deltaTime),
          Damp(initial.z, dampTime.z, deltaTime)};
}

}  // namespace engine::camera
