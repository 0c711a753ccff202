/*
 * Shows and hides a panel by switching its game object and playing animator states. An animated
 * Hide only starts the clip; the object stays active until Disable arrives through InvokeMethod.
 */
#include "presentation/ui/base_window_panel.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"

namespace tarnwell::ui_system {

int BaseWindowPanel::ShowAnimationHash() {
  static const int hash = engine::anim::StringToHash("Show");
  return hash;
}
int BaseWindowPanel::HideAnimationHash() {
  static const int hash = engine::anim::StringToHash("Hide");
  return hash;
}

void BaseWindowPanel::DeclareFields(engine::serial::Fields<BaseWindowPanel>& f) {
  f.Add("_animator", &BaseWindowPanel::animator_);
}

bool BaseWindowPanel::IsActive() const {
  return GetGameObject().ActiveSelf();
}
void BaseWindowPanel::SetIsActive(bool active) {
  GetGameObject().SetActive(active);
}

void BaseWindowPanel::Show() {
  SetIsActive(true);
  // Played after activation, since an inactive object's animator does not run.
  PlayAnimation(ShowAnimationHash());
}

void BaseWindowPanel::Hide(bool skipAnimation) {
  if (!IsActive()) return;
  if (skipAnimation) {
    SetIsActive(false);
  } else {
    PlayAnimation(HideAnimationHash());
  }
}

void BaseWindowPanel::Disable() {
  SetIsActive(false);
}

void BaseWindowPanel::PlayAnimation(int hash) {
  if (auto* a = animator_.Get()) {
    a->Play(hash, 0, 0.0f);
    // A zero-length update applies the state's first pose at once, so the old pose is not drawn
    // for a frame.
    a->Update(0.0f);
  }
}

bool BaseWindowPanel::InvokeMethod(std::string_view method, const std::string&) {
  // This string must match the method name used by the clip's event; other names return false.
  if (method != "Disable") return false;
  Disable();
  return true;
}

}  // namespace tarnwell::ui_system
