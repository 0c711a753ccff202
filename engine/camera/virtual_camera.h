#pragma once

#include <cstdint>
#include <optional>

#include "engine/camera/camera_state.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::scene {
class Transform;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::camera {

// How the follow offset turns with the target.
enum class BindingMode {
  WorldSpace,               // the offset is in world axes
  LockToTargetWithWorldUp,  // the offset turns with the target's heading (yaw) only
  LockToTarget,             // the offset turns with the target's full rotation
};

// The horizontal axis of an orbital follow: a heading offset around the target, which can swing
// back to the target's own heading over time.
struct HeadingAxis {
  float Value = 0.0f;  // degrees around world up, added to the binding's heading
  struct Recentering {
    bool Enabled = false;
    float WaitTime = 1.0f;         // seconds before the swing back starts
    float RecenteringTime = 2.0f;  // seconds the swing back takes (0: at once)
  } RecenterToTargetHeading;

  // Puts the heading back on the target's at once.
  void RecenterNow() { Value = 0.0f; }
};

// Body stage: keeps the camera at an offset from its follow target, damped per axis (in the
// binding's axes).
struct OrbitalFollow {
  BindingMode Binding = BindingMode::LockToTargetWithWorldUp;
  glm::vec3 FollowOffset{0.0f, 5.0f, -10.0f};
  float XDamping = 1.0f;
  float YDamping = 1.0f;
  float ZDamping = 1.0f;
  HeadingAxis Heading;
};

// Aim stage: turns the camera to its look-at target (plus an offset in the target's axes), with
// damped yaw (horizontal) and pitch (vertical).
struct Composer {
  glm::vec3 TrackedObjectOffset{0.0f};
  float HorizontalDamping = 0.5f;
  float VerticalDamping = 0.5f;
};

// A virtual camera: a wish for where the real camera should be. The camera brain shows the
// enabled one of highest priority (ties: the one enabled last) and blends between them.
// Without a follow target the camera stays where its transform is; without a look-at target it
// keeps the transform's rotation. Each update also moves the virtual camera's own transform to
// the pose it computed (before extensions such as CameraOffset shift the output).
class VirtualCamera final : public scene::Behaviour {
 public:
  VirtualCamera();

  int Priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }
  const scene::Ref<scene::Transform>& Follow() const { return follow_; }
  void SetFollow(scene::Ref<scene::Transform> target) { follow_ = std::move(target); }
  const scene::Ref<scene::Transform>& LookAt() const { return lookAt_; }
  void SetLookAt(scene::Ref<scene::Transform> target) { lookAt_ = std::move(target); }
  LensSettings& Lens() { return lens_; }
  const LensSettings& Lens() const { return lens_; }

  // The pipeline stages; null when the camera has none.
  OrbitalFollow* GetOrbitalFollow() { return body_ ? &*body_ : nullptr; }
  OrbitalFollow& AddOrbitalFollow();
  void RemoveOrbitalFollow() { body_.reset(); }
  Composer* GetComposer() { return aim_ ? &*aim_ : nullptr; }
  Composer& AddComposer();
  void RemoveComposer() { aim_.reset(); }

  // When false, the next update places the camera without damping (no swing from its old pose),
  // then sets it true again.
  bool PreviousStateIsValid() const { return previousStateValid_; }
  void SetPreviousStateIsValid(bool valid) { previousStateValid_ = valid; }

  // The state the last update computed, extensions included.
  const CameraState& State() const { return state_; }
  // Advances the camera by deltaTime seconds (negative: no damping). The brain calls it.
  void UpdateCameraState(float deltaTime);
  // Order of enabling, for priority ties.
  std::uint64_t ActivationStamp() const { return activationStamp_; }

  // Scene fields: "priority", "follow", "lookAt" (transforms by reference), "lens"
  // ({"FieldOfView", "NearClipPlane", "FarClipPlane"}), "orbitalFollow" ({"Binding":
  // "WorldSpace" | "LockToTargetWithWorldUp" | "LockToTarget", "FollowOffset", "XDamping",
  // "YDamping", "ZDamping", "Heading"}) and "composer" ({"TrackedObjectOffset",
  // "HorizontalDamping", "VerticalDamping"}); a stage that is absent or null is not there.
  static void DeclareFields(serial::Fields<VirtualCamera>& fields);

 protected:
  void OnEnable() override;

 private:
  glm::vec3 BodyPosition(float deltaTime);
  glm::quat AimRotation(const glm::vec3& position, float deltaTime);

  int priority_ = 10;
  scene::Ref<scene::Transform> follow_;
  scene::Ref<scene::Transform> lookAt_;
  LensSettings lens_;
  std::optional<OrbitalFollow> body_;
  std::optional<Composer> aim_;
  bool previousStateValid_ = false;
  bool hasRaw_ = false;
  glm::vec3 rawPosition_{0.0f};
  glm::quat rawRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float headingIdle_ = 0.0f;
  CameraState state_;
  std::uint64_t activationStamp_ = 0;
};

}  // namespace engine::camera
