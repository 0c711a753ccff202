/*
 * Passes the engine's callbacks on as events carrying the time step. The pause flag is tested
 * before the plain event fires, so a pause set by a plain subscriber takes hold from the next
 * callback.
 */
#include "core/base/update_component.h"

#include "engine/scene/world.h"

namespace quillast::base {

// A copy starts with no subscribers and its own senders.
UpdateComponent::UpdateComponent(const UpdateComponent& other)
    : DisposableMonoBehaviour(other), isPaused_(other.isPaused_) {}

float UpdateComponent::FrameStep() const {
  return GetWorld().GetTime().DeltaTime();
}

void UpdateComponent::Update() {
  const float step = FrameStep();
  if (!isPaused_) onPauseableUpdate_.Invoke(step);
  onUpdate_.Invoke(step);
}

void UpdateComponent::LateUpdate() {
  const float step = FrameStep();
  if (!isPaused_) onPauseableLateUpdate_.Invoke(step);
  onLateUpdate_.Invoke(step);
}

void UpdateComponent::FixedUpdate() {
  // Physics steps carry the fixed step, not the frame's delta.
  const float step = GetWorld().GetTime().FixedDeltaTime();
  if (!isPaused_) onPauseableFixedUpdate_.Invoke(step);
  onFixedUpdate_.Invoke(step);
}

void UpdateComponent::OnDestroy() {
  // Subscribers are dropped before the base call marks the component disposed.
  for (Event* event : {&onUpdate_, &onLateUpdate_, &onFixedUpdate_, &onPauseableUpdate_,
                       &onPauseableLateUpdate_, &onPauseableFixedUpdate_}) {
    event->Clear();
  }
  DisposableMonoBehaviour::OnDestroy();
}

}  // namespace quillast::base
