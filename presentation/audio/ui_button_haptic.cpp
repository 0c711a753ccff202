/*
 * Plays a haptic preset when the button on the same object is clicked. Awake finds the config and
 * subscribes, OnClick picks the preset, and OnDestroy unsubscribes with the stored listener_.
 */
#include "presentation/audio/ui_button_haptic.h"

#include "core/config/game_config.h"
#include "core/services/service_locator.h"
#include "engine/haptics/haptics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/serial/fields.h"
#include "engine/ui/selectable.h"

namespace tarnwell::haptic {

void UIButtonHaptic::DeclareFields(engine::serial::Fields<UIButtonHaptic>& fields) {
  fields.Add("_useCustomPreset", &UIButtonHaptic::_useCustomPreset)
      .Add("_customPreset", &UIButtonHaptic::_customPreset);
}

void UIButtonHaptic::Awake() {
  // A failed lookup is logged but does not stop setup, so the click listener is still added.
  if (!core::ServiceLocator::TryGet(_gameConfig)) {
    engine::scene::LogError("UIButtonHaptic on '" + GetGameObject().Path() +
                            "': GameConfig is not registered; only a custom preset plays");
  }
  _button = GetComponent<engine::ui::Button>();
  // The lambda captures this, so the listener must not outlive the component.
  if (auto* button = _button.Get()) listener_ = button->onClick.AddListener([this] { OnClick(); });
}

void UIButtonHaptic::OnDestroy() {
  if (auto* button = _button.Get()) button->onClick.RemoveListener(listener_);
}

void UIButtonHaptic::OnClick() {
  // The custom preset wins even when a config exists; with neither, the click plays nothing.
  if (_useCustomPreset) {
    engine::haptics::Haptics::PlayPreset(_customPreset);
  } else if (_gameConfig) {
    engine::haptics::Haptics::PlayPreset(_gameConfig->HapticConfig.DefaulUIButtonPreset);
  }
}

}  // namespace tarnwell::haptic
