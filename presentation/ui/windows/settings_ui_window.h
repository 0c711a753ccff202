#pragma once

#include <functional>
#include <memory>
#include <string>

#include "presentation/ui/ui_references.h"
#include "presentation/ui/ui_window_base.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui
namespace tarnwell::input {
class VirtualGamePad;
}
namespace tarnwell::sound {
class SoundController;
}

namespace tarnwell::ui::windows {

// Sound and music switches and the version text. Opening it switches the on-screen gamepad off;
// closing it switches the gamepad back on only if it was on.
class SettingsUIWindow final : public ui_system::UIWindowBase {
 public:
  static constexpr const char* VersionFormat = "v{0}";
  static constexpr const char* VersionBuildInfoFormat = "v{0} ({1})";

  class WindowParameters : public ui_system::UIWindowParameters {
   public:
    std::function<void()> BackButtonAction;
  };

  void Show(std::shared_ptr<ui_system::UIWindowParameters> windowParameters) override;
  void Hide() override;
  // The close button's call.
  void Back();

  void ToggleSound(bool value);
  void ToggleMusic(bool value);
  void ToggleVibration(bool value);
  void OnGDPRButtonClick();
  void OnPrivacyPolicyButtonClick();
  void OnSupportButtonClick();

  // The template's buttons call the operations above by name.
  bool InvokeMethod(std::string_view method, const std::string& argument) override;
  static void DeclareFields(engine::serial::Fields<SettingsUIWindow>& fields);

 private:
  void ShowVersion();
  void PostClick();
  void Listen(engine::scene::Ref<engine::ui::Toggle>& toggle, const char* field, int& listener,
              void (SettingsUIWindow::*handler)(bool));

  engine::scene::Ref<engine::ui::Toggle> soundsToggle;
  engine::scene::Ref<engine::ui::Toggle> musicToggle;
  engine::scene::Ref<engine::ui::Toggle> vibrationToggle;
  engine::scene::Ref<engine::ui::Text> configVersionText;
  std::shared_ptr<WindowParameters> _windowParameters;
  sound::SoundController* _soundController = nullptr;
  input::VirtualGamePad* _gamePad = nullptr;
  bool _reactivateGamepad = false;
  int soundListener_ = 0, musicListener_ = 0, vibrationListener_ = 0;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ui::windows
