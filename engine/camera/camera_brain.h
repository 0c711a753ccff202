#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/camera/camera_state.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/player_loop.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::camera {

class VirtualCamera;

// Ends a subscription to the brain's camera-activated event when destroyed.
class BrainSubscription {
 public:
  BrainSubscription() = default;
  BrainSubscription(BrainSubscription&&) noexcept = default;
  BrainSubscription& operator=(BrainSubscription&& other) noexcept;
  ~BrainSubscription();
  void Reset();

 private:
  friend class CameraBrain;
  struct Slot;
  explicit BrainSubscription(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {}
  std::shared_ptr<Slot> slot_;
};

// On the main camera's object: every frame, after the LateUpdates, it updates the active
// virtual cameras, shows the live one (highest priority; ties go to the one enabled last) and
// blends from the previous live camera over DefaultBlend. The pose goes to this object's
// transform and the lens to its Camera, when it has one.
class CameraBrain final : public scene::Behaviour {
 public:
  using ActivatedHandler = std::function<void(const scene::Ref<VirtualCamera>& now,
                                              const scene::Ref<VirtualCamera>& was)>;

  CameraBrain() = default;
  CameraBrain(const CameraBrain& other);

  BlendDefinition& DefaultBlend() { return defaultBlend_; }
  bool IgnoreTimeScale() const { return ignoreTimeScale_; }
  void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }

  const scene::Ref<VirtualCamera>& ActiveVirtualCamera() const { return live_; }
  bool IsBlending() const;
  // The camera state shown last.
  const CameraState& Output() const { return output_; }

  // Called when another virtual camera becomes live. Handlers may unsubscribe (any of them)
  // while the event is delivered.
  [[nodiscard]] BrainSubscription SubscribeCameraActivated(ActivatedHandler handler);

  // One brain step of deltaTime seconds; the frame hook calls it.
  void ManualUpdate(float deltaTime);

  // Scene fields: "defaultBlend" ({"Style": "Cut" | "EaseInOut" | ..., "Time"}),
  // "ignoreTimeScale".
  static void DeclareFields(serial::Fields<CameraBrain>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  scene::Ref<VirtualCamera> ChooseLive() const;
  void Fire(const scene::Ref<VirtualCamera>& now, const scene::Ref<VirtualCamera>& was);
  void Apply(const CameraState& state);

  BlendDefinition defaultBlend_;
  bool ignoreTimeScale_ = false;
  scene::Ref<VirtualCamera> live_;
  scene::Ref<VirtualCamera> blendFrom_;
  CameraState blendFromState_;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
  BlendDefinition activeBlend_;
  CameraState output_;
  std::vector<std::shared_ptr<BrainSubscription::Slot>> handlers_;
  scene::PhaseRegistration hook_;
};

}  // namespace engine::camera
