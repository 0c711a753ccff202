/*
 * Turns a pointer click into a "Click" animation and delays onClick until the clip reports its
 * end. block_ is set by the accepted click and cleared by that report or by disabling the
 * component.
 */
#include "presentation/ui/elements/animated_button.h"

#include "engine/anim/animator.h"
#include "engine/serial/fields.h"
#include "engine/ui/canvas.h"
#include "presentation/audio/sound_helpers.h"
#include "presentation/audio/sound_ids.h"

namespace tarnwell::core::ui::elements {

void AnimatedButton::DeclareFields(engine::serial::Fields<AnimatedButton>& f) {
  f.Add("animator", &AnimatedButton::animator_)
      .Add("onClick", &AnimatedButton::onClick)
      .Add("isSoundOnClick", &AnimatedButton::isSoundOnClick_);
}

bool AnimatedButton::IsInteractable() {
  if (!isCanvasGroupCached_) {
    parentCanvas_ = GetComponentInParent<engine::ui::CanvasGroup>(true);
    // Set even when no group was found, so the parent search runs only once; a group added later
    // is not noticed.
    isCanvasGroupCached_ = true;
  }
  return !parentCanvas_ || parentCanvas_->Interactable();
}

void AnimatedButton::OnPointerClick(engine::ui::PointerEventData&) {
  if (block_ || !IsInteractable()) return;
  block_ = true;
  if (auto* a = animator_.Get()) {
    a->Play("Click", 0, 0.0f);
  }
  if (isSoundOnClick_) {
    sound::SoundOf(*this).PostEvent(sound::SoundIds::EVENTS::UI_BUTTON_CLICK, GetGameObject());
  }
}

void AnimatedButton::OnClickAnimationCompletedCallbeck() {
  // Unblocked before the handlers run, so they see a button that is ready for another click.
  block_ = false;
  onClick.Invoke();
}

bool AnimatedButton::InvokeMethod(std::string_view method, const std::string&) {
  // The spelling must equal the name in the clip's event, or onClick never fires.
  if (method != "OnClickAnimationCompletedCallbeck") return false;
  OnClickAnimationCompletedCallbeck();
  return true;
}

}  // namespace tarnwell::core::ui::elements
