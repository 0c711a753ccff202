/*
 * Runs a window's show and hide cycle. Show and Hide switch the raycasters off and start an
 * animation; the matching completion callback, which InvokeMethod can reach by name, ends the
 * phase. After a show it switches the raycasters back on; after a hide it deactivates the window
 * and destroys it unless it is to stay loaded. The IsShowing and IsHiding flags keep repeated
 * calls from restarting a running animation.
 */
#include "presentation/ui/ui_window_base.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace tarnwell::ui_system {

// Hashed once, on the first call, then reused.
int UIWindowBase::AnimatorAnimationCompletedHash() {
  static const int hash = engine::anim::StringToHash("AnimationCompleted");
  return hash;
}
int UIWindowBase::AnimatorAnimationShowingHash() {
  static const int hash = engine::anim::StringToHash("Show");
  return hash;
}
int UIWindowBase::AnimatorAnimationHidingHash() {
  static const int hash = engine::anim::StringToHash("Hide");
  return hash;
}

engine::anim::Animator* UIWindowBase::GetAnimator() const {
  return animator_.Get();
}

void UIWindowBase::EnsureInited() {
  if (isInited_) return;
  isInited_ = true;
  animator_ = GetComponent<engine::anim::Animator>();
  // A cached list is taken once, so raycasters added to the window later are not switched; without
  // caching, each switch searches the children again.
  if (NeedCacheGraphicRaycaster()) graphicRaycasters_ = GetGraphicRaycasters();
}

std::vector<engine::scene::Ref<engine::ui::GraphicRaycaster>> UIWindowBase::GetGraphicRaycasters() {
  return GetGameObject().GetComponentsInChildren<engine::ui::GraphicRaycaster>(true);
}

void UIWindowBase::SetRaycasters(bool enabled) {
  const auto list = NeedCacheGraphicRaycaster() ? graphicRaycasters_ : GetGraphicRaycasters();
  for (const auto& r : list) {
    if (r) r->SetEnabled(enabled);
  }
}

void UIWindowBase::EnableGraphicRaycasters() {
  SetRaycasters(true);
}
void UIWindowBase::DisableGraphicRaycasters() {
  SetRaycasters(false);
}

void UIWindowBase::Show(std::shared_ptr<UIWindowParameters>) {
  // Has to come first: the animator and any cached raycasters used below are set here.
  EnsureInited();
  DisableGraphicRaycasters();
  GetGameObject().SetActive(true);
  // A show during a hide replaces the hide: the hide's end would never be reported, and a later
  // Hide would find IsHiding set and never play.
  if (IsHiding()) {
    SetIsHiding(false);
    PlayShowAnimation();
  } else if (!IsShowing()) {
    PlayShowAnimation();
  }
  SetIsShowing(true);
}

void UIWindowBase::Hide() {
  // Clicks are cut off at once, before the hide animation has ended.
  DisableGraphicRaycasters();
  if (!IsHiding()) PlayHideAnimation();
  SetIsHiding(true);
}

void UIWindowBase::PlayShowAnimation() {
  if (auto* a = animator_.Get()) {
    a->Play(AnimatorAnimationShowingHash(), 0, 0.0f);
    // A zero-length update applies the new state now instead of on the next frame.
    a->Update(0.0f);
  }
}

void UIWindowBase::PlayHideAnimation() {
  if (auto* a = animator_.Get()) {
    // A completion trigger left set by an earlier phase could otherwise act on this animation.
    a->ResetTrigger(AnimatorAnimationCompletedHash());
    a->Play(AnimatorAnimationHidingHash(), 0, 0.0f);
    a->Update(0.0f);
  }
}

void UIWindowBase::OnWindowShownAnimationCallback() {
  EnableGraphicRaycasters();
  SetIsShowing(false);
  if (auto* a = animator_.Get()) {
    a->SetTrigger(AnimatorAnimationCompletedHash());
    a->Update(0.0f);
  }
}

void UIWindowBase::OnWindowHiddenAnimationCallback() {
  SetIsHiding(false);
  if (auto* a = animator_.Get()) {
    a->SetTrigger(AnimatorAnimationCompletedHash());
    a->Update(0.0f);
  }
  // Comes after the animator work above, while the object is still active.
  GetGameObject().SetActive(false);
  if (!NeedKeepWindowLoaded()) {
    engine::scene::Object::Destroy(engine::scene::Ref<engine::scene::Object>(&GetGameObject()));
  }
}

void UIWindowBase::HandleBackButtonClick() {
  auto& input = engine::ui::UISystem::For(GetWorld()).Input();
  // A press counts only in the frame it happens, so this check has to run every frame.
  if (IsInputEnabled() && input.WasPressedThisFrame(engine::input::paths::kKeyboardEscape)) {
    OnBackButtonClicked();
  }
}

void UIWindowBase::Update() {
  HandleBackButtonClick();
}

bool UIWindowBase::InvokeMethod(std::string_view method, const std::string&) {
  // These strings must match the names the caller passes; any other name returns false and changes
  // nothing.
  if (method == "OnWindowShownAnimationCallback") {
    OnWindowShownAnimationCallback();
  } else if (method == "OnWindowHiddenAnimationCallback") {
    OnWindowHiddenAnimationCallback();
  } else {
    return false;
  }
  return true;
}

}  // namespace tarnwell::ui_system
