/*
 * Picks the live virtual camera on each brain step and drives this object's transform and Camera
 * from it, blending when the live one changes. ManualUpdate runs the step in order: choose, start
 * or advance the blend, notify subscribers, update the virtual cameras, then mix and apply. The
 * last applied state is kept in output_, which is also where the next blend starts. Subscriptions
 * share a slot with the brain, so either side can go away first.
 */
#include "engine/camera/camera_brain.h"

#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::camera {

struct BrainSubscription::Slot {
  CameraBrain::ActivatedHandler handler;
  bool active = true;
};

BrainSubscription& BrainSubscription::operator=(BrainSubscription&& other) noexcept {
  if (this != &other) {
    Reset();
    slot_ = std::move(other.slot_);
  }
  return *this;
}

BrainSubscription::~BrainSubscription() {
  Reset();
}

// Only marks the slot inactive; the brain may still hold it and drops it at the next Fire.
void BrainSubscription::Reset() {
  if (slot_) slot_->active = false;
  slot_.reset();
}

// Copies the settings only. The live camera, blend, subscribers and frame hook stay with the
// original, whose hook captures its own this.
CameraBrain::CameraBrain(const CameraBrain& other)
    : scene::Behaviour(other),
      defaultBlend_(other.defaultBlend_),
      ignoreTimeScale_(other.ignoreTimeScale_) {}

bool CameraBrain::IsBlending() const {
  return blendDuration_ > 0.0f && blendElapsed_ < blendDuration_;
}

BrainSubscription CameraBrain::SubscribeCameraActivated(ActivatedHandler handler) {
  auto slot = std::make_shared<BrainSubscription::Slot>();
  slot->handler = std::move(handler);
  handlers_.push_back(slot);
  return BrainSubscription(std::move(slot));
}

void CameraBrain::OnEnable() {
  hook_ = GetWorld().Loop().Add(scene::Phase::LateUpdate, "CameraBrain", [this] {
    const scene::Time& time = GetWorld().GetTime();
    ManualUpdate(ignoreTimeScale_ ? time.UnscaledDeltaTime() : time.DeltaTime());
  });
}

void CameraBrain::OnDisable() {
  hook_.Reset();
}

scene::Ref<VirtualCamera> CameraBrain::ChooseLive() const {
  scene::Ref<VirtualCamera> best;
  for (const auto& vcam : GetWorld().FindObjectsOfType<VirtualCamera>()) {
    if (!vcam->IsActiveAndEnabled()) continue;
    if (!best || vcam->Priority() > best->Priority() ||
        (vcam->Priority() == best->Priority() &&
         vcam->ActivationStamp() > best->ActivationStamp())) {
      best = vcam;
    }
  }
  return best;
}

// Works on a copy of the list because a handler may subscribe and grow handlers_. The copy also
// keeps a handler alive while it unsubscribes itself, and the active test skips one that was
// unsubscribed earlier in the same delivery.
void CameraBrain::Fire(const scene::Ref<VirtualCamera>& now, const scene::Ref<VirtualCamera>& was) {
  std::erase_if(handlers_, [](const auto& s) { return !s->active; });
  auto snapshot = handlers_;
  for (const auto& slot : snapshot) {
    if (!slot->active) continue;
    try {
      slot->handler(now, was);
    } catch (const std::exception& e) {
      scene::LogException(e, "CameraBrain camera activated");
    }
  }
}

void CameraBrain::ManualUpdate(float deltaTime) {
  scene::Ref<VirtualCamera> live = ChooseLive();
  if (live != live_) {
    scene::Ref<VirtualCamera> was = live_;
    // The first camera, or one that follows a step without any, is shown at once because there is
    // nothing to blend from.
    bool blend = was && live && defaultBlend_.Style != BlendStyle::Cut && defaultBlend_.Time > 0;
    if (blend) {
      // A blend interrupted by another change starts from the picture as it is now.
      blendFrom_ = IsBlending() ? scene::Ref<VirtualCamera>() : was;
      blendFromState_ = output_;
      // A copy, so changing DefaultBlend later does not bend a blend already running.
      activeBlend_ = defaultBlend_;
      blendElapsed_ = 0.0f;
      blendDuration_ = defaultBlend_.Time;
    } else {
      blendFrom_ = {};
      blendDuration_ = 0.0f;
    }
    // Set before Fire, so handlers that ask for ActiveVirtualCamera get the new one.
    live_ = live;
    Fire(live, was);
  } else if (IsBlending()) {
    blendElapsed_ += std::max(0.0f, deltaTime);
  }

  // Cameras that are not live are updated as well, so their state is current for a blend or a
  // switch.
  for (const auto& vcam : GetWorld().FindObjectsOfType<VirtualCamera>()) {
    if (vcam->IsActiveAndEnabled()) vcam->UpdateCameraState(deltaTime);
  }
  if (!live_) return;

  CameraState shown = live_->State();
  if (IsBlending()) {
    // The outgoing camera keeps moving during the blend; once it is disabled or gone, its last
    // state is held.
    if (blendFrom_ && blendFrom_->IsActiveAndEnabled()) blendFromState_ = blendFrom_->State();
    shown = Lerp(blendFromState_, shown, activeBlend_.Evaluate(blendElapsed_));
  }
  Apply(shown);
}

void CameraBrain::Apply(const CameraState& state) {
  output_ = state;
  GetTransform().SetPositionAndRotation(state.Position, state.Rotation);
  if (auto cam = GetComponent<render::Camera>()) {
    cam->SetFieldOfView(state.Lens.FieldOfView);
    cam->SetNearClipPlane(state.Lens.NearClipPlane);
    cam->SetFarClipPlane(state.Lens.FarClipPlane);
  }
}

}  // namespace engine::camera
