#pragma once

#include "core/config/haptic_config.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
}
namespace engine::serial {
template <class T>
class Fields;
}
namespace tarnwell::core::configs {
struct GameConfig;
}

namespace tarnwell::haptic {

// Vibrates when the button of its object is clicked: its own preset, or the configuration's
// default for buttons (read at each click, so a change of the default is followed).
class UIButtonHaptic final : public engine::scene::Behaviour {
 public:
  bool _useCustomPreset = false;
  core::configs::HapticPreset _customPreset = core::configs::HapticPreset::None;

  static void DeclareFields(engine::serial::Fields<UIButtonHaptic>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();

  engine::scene::Ref<engine::ui::Button> _button;
  core::configs::GameConfig* _gameConfig = nullptr;
  int listener_ = 0;
};

}  // namespace tarnwell::haptic
