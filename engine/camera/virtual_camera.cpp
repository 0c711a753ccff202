/*
 * Computes one virtual camera's pose per update: the body stage finds a position from the follow
 * target, then the aim stage turns the camera to its look-at target as seen from that new
 * position. The object's own transform carries the pose from one update to the next, since damping
 * starts from it. Camera offsets and impulses are added to the output state alone.
 */
#include "engine/camera/virtual_camera.h"

#include <atomic>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/camera/camera_offset.h"
#include "engine/camera/impulse.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::camera {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

std::uint64_t NextStamp() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}

// Degrees around world up: 0 along +Z, 90 along +X.
float Yaw(const glm::vec3& f) {
  return glm::degrees(std::atan2(f.x, f.z));
}
// Positive looks down: (0, -1, 1) gives 45. The clamp keeps rounding from pushing asin out of its
// domain, and the max avoids dividing by zero.
float Pitch(const glm::vec3& f) {
  return glm::degrees(std::asin(std::clamp(-f.y / std::max(glm::length(f), 1e-9f), -1.0f, 1.0f)));
}
// Maps into [-180, 180): 270 becomes -90. fmod keeps the sign of its input, hence the extra turn
// for negative results.
float WrapDegrees(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a - 180.0f;
}
// Euler angles apply z, then x, then y: with no roll that is yaw after pitch.
glm::quat FromYawPitch(float yaw, float pitch) {
  return glm::angleAxis(glm::radians(yaw), kUp) *
         glm::angleAxis(glm::radians(pitch), glm::vec3(1.0f, 0.0f, 0.0f));
}

glm::quat BindingFrame(BindingMode mode, const scene::Transform& target) {
  switch (mode) {
    case BindingMode::WorldSpace:
      return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    case BindingMode::LockToTarget:
      return target.Rotation();
    case BindingMode::LockToTargetWithWorldUp:
    default: {
      glm::vec3 f = target.Forward();
      // A target facing straight up or down has no heading, so world axes stand in.
      if (f.x * f.x + f.z * f.z < 1e-10f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
      return glm::angleAxis(glm::radians(Yaw(f)), kUp);
    }
  }
}

}  // namespace

VirtualCamera::VirtualCamera() = default;

OrbitalFollow& VirtualCamera::AddOrbitalFollow() {
  // A stage that already exists keeps its settings.
  if (!body_) body_.emplace();
  return *body_;
}

Composer& VirtualCamera::AddComposer() {
  if (!aim_) aim_.emplace();
  return *aim_;
}

void VirtualCamera::OnEnable() {
  activationStamp_ = NextStamp();
}

glm::vec3 VirtualCamera::BodyPosition(float deltaTime) {
  const scene::Transform& self = GetTransform();
  scene::Transform* target = follow_.Get();
  if (target == nullptr) return self.Position();
  if (!body_) return target->Position();

  HeadingAxis& heading = body_->Heading;
  if (heading.RecenterToTargetHeading.Enabled && heading.Value != 0.0f && deltaTime >= 0.0f) {
    headingIdle_ += deltaTime;
    if (headingIdle_ >= heading.RecenterToTargetHeading.WaitTime) {
      heading.Value -=
          Damp(heading.Value, heading.RecenterToTargetHeading.RecenteringTime, deltaTime);
    }
  }
  glm::quat frame =
      BindingFrame(body_->Binding, *target) * glm::angleAxis(glm::radians(heading.Value), kUp);
  // With the default binding and offset, no extra heading and a target yaw of 90, (0, 5, -10)
  // turns into (-10, 5, 0): still behind the target.
  glm::vec3 desired = target->Position() + frame * body_->FollowOffset;
  if (deltaTime < 0.0f) return desired;
  // Damped in the binding's axes, from where the camera's transform is now.
  glm::vec3 local = glm::inverse(frame) * (desired - self.Position());
  local = Damp(local, {body_->XDamping, body_->YDamping, body_->ZDamping}, deltaTime);
  return self.Position() + frame * local;
}

glm::quat VirtualCamera::AimRotation(const glm::vec3& position, float deltaTime) {
  const scene::Transform& self = GetTransform();
  scene::Transform* target = lookAt_.Get();
  if (target == nullptr) return self.Rotation();
  glm::vec3 point = target->Position();
  if (aim_) point += target->Rotation() * aim_->TrackedObjectOffset;
  glm::vec3 dir = point - position;
  // The camera sits on the point, so there is no direction to turn to.
  if (glm::length(dir) < 1e-5f) return self.Rotation();

  glm::vec3 prev = self.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  float prevYaw = Yaw(prev), prevPitch = Pitch(prev);
  // Straight up or down the heading is undefined: keep the one the camera has.
  float yaw = dir.x * dir.x + dir.z * dir.z < 1e-10f ? prevYaw : Yaw(dir);
  float pitch = Pitch(dir);
  if (aim_ && deltaTime >= 0.0f) {
    // Wrapped so that the camera turns the short way: from 170 to -170 is +20, not -340.
    yaw = prevYaw + Damp(WrapDegrees(yaw - prevYaw), aim_->HorizontalDamping, deltaTime);
    pitch = prevPitch + Damp(pitch - prevPitch, aim_->VerticalDamping, deltaTime);
  }
  return FromYawPitch(yaw, pitch);
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
  // Without a valid old pose there is nothing to damp from; a negative time makes both stages
  // snap.
  if (!previousStateValid_) deltaTime = -1.0f;
  glm::vec3 position = BodyPosition(deltaTime);
  glm::quat rotation = AimRotation(position, deltaTime);
  // Written before the extensions below: the next update damps from this transform, so shifts
  // stored in it would feed back into the following pose.
  GetTransform().SetPositionAndRotation(position, rotation);

  state_.Position = position;
  state_.Rotation = rotation;
  state_.Lens = lens_;
  // These offsets follow the camera's axes, while the impulses below are added in world axes.
  for (const auto& offset : GetGameObject().GetComponents<CameraOffset>()) {
    if (offset->Enabled()) state_.Position += rotation * offset->Offset();
  }
  for (const auto& listener : GetGameObject().GetComponents<ImpulseListener>()) {
    if (!listener->Enabled()) continue;
    scene::World& world = GetWorld();
    double now = world.GetTime().TimeSinceStart();
    for (const auto& source : world.FindObjectsOfType<ImpulseSource>()) {
      if (source->Enabled()) state_.Position += source->SignalAt(now) * listener->Gain();
    }
  }
  previousStateValid_ = true;
}

}  // namespace engine::camera
