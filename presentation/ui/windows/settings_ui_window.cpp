/*
 * Connects the settings toggles to the sound controller, shows the version and keeps the on-screen
 * gamepad off while the window is open. Show copies the controller's mute state into the toggles
 * and then attaches listeners, which carry later flips back to the controller. A toggle means "on"
 * where the controller means "muted", so the value is negated in both directions. Button clicks
 * come in by method name through InvokeMethod.
 */
#include "presentation/ui/windows/settings_ui_window.h"

#include "core/data/app_build_info.h"
#include "core/data/app_version.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/text_format.h"
#include "presentation/audio/sound_controller.h"
#include "presentation/audio/sound_helpers.h"
#include "presentation/audio/sound_ids.h"
#include "presentation/input/virtual_game_pad.h"
#include "presentation/ui/ui_windows_provider.h"

namespace tarnwell::ui::windows {

using core::ServiceLocator;

void SettingsUIWindow::DeclareFields(engine::serial::Fields<SettingsUIWindow>& f) {
  f.Add("soundsToggle", &SettingsUIWindow::soundsToggle)
      .Add("musicToggle", &SettingsUIWindow::musicToggle)
      .Add("vibrationToggle", &SettingsUIWindow::vibrationToggle)
      .Add("configVersionText", &SettingsUIWindow::configVersionText);
}

void SettingsUIWindow::Show(std::shared_ptr<ui_system::UIWindowParameters> parameters) {
  UIWindowBase::Show(parameters);
  _windowParameters = ui_system::ParametersAs<WindowParameters>(parameters);
  // The gamepad is optional: each use of it in this class checks for null first.
  ServiceLocator::TryGet(_gamePad);
  _soundController = missing_.Service<sound::SoundController>(*this, "SoundController");
  // Values first, listeners after: setting the values must not call them.
  if (soundsToggle && _soundController) {
    // When sounds are muted, MuteSounds() is true and the toggle shows off.
    soundsToggle->SetIsOnWithoutNotify(!_soundController->MuteSounds());
  }
  if (musicToggle && _soundController) {
    musicToggle->SetIsOnWithoutNotify(!_soundController->MuteMusic());
  }
  if (vibrationToggle) {
    // The vibration switch is hidden and held at off; its handler does no more than play the click
    // sound.
    vibrationToggle->GetGameObject().SetActive(false);
    vibrationToggle->SetIsOnWithoutNotify(false);
  }
  Listen(soundsToggle, "soundsToggle", soundListener_, &SettingsUIWindow::ToggleSound);
  Listen(musicToggle, "musicToggle", musicListener_, &SettingsUIWindow::ToggleMusic);
  Listen(vibrationToggle, "vibrationToggle", vibrationListener_,
         &SettingsUIWindow::ToggleVibration);
  ShowVersion();
  // Must be read before the next line switches the gamepad off, or Hide would have no memory that
  // it was on.
  _reactivateGamepad = _gamePad && _gamePad->IsActive();
  if (_gamePad) _gamePad->SetIsActive(false);
}

// Attaches one toggle's handler and keeps the listener id in the caller's field. Hide leaves the
// listeners attached, so the old one is removed here; otherwise a second Show would make each flip
// run the handler twice. A toggle that is not set is reported by its field name and skipped.
void SettingsUIWindow::Listen(engine::scene::Ref<engine::ui::Toggle>& toggle, const char* field,
                              int& listener, void (SettingsUIWindow::*handler)(bool)) {
  if (!missing_.Require(static_cast<bool>(toggle), *this, field)) return;
  if (listener != 0) toggle->onValueChanged.RemoveListener(listener);
  listener = toggle->onValueChanged.AddListener([this, handler](bool v) { (this->*handler)(v); });
}

void SettingsUIWindow::ShowVersion() {
  if (!missing_.Require(static_cast<bool>(configVersionText), *this, "configVersionText")) return;
  const std::string version = core::data::kApplicationVersion;
  build_info::AppBuildInfo info;
  const bool read = build_info::AppBuildInfo::TryReadInfo(info, GetWorld().GetResources());
  // With version 1.2 and build 34 the text is "v1.2 (34)", and without readable build info it is
  // "v1.2". If formatting gives no result, the bare "1.2" is shown.
  const auto text = read
                        ? engine::ui::TryFormat(VersionBuildInfoFormat, {version, info.BuildNumber})
                        : engine::ui::TryFormat(VersionFormat, {version});
  configVersionText->SetText(text.value_or(version));
}

void SettingsUIWindow::Hide() {
  UIWindowBase::Hide();
  // The gamepad ends up on if it was on before Show or was switched on while the window was open.
  // Otherwise it stays off.
  if (_gamePad && (_gamePad->IsActive() || _reactivateGamepad)) _gamePad->SetIsActive(true);
}

void SettingsUIWindow::Back() {
  // This copy keeps the back action alive even if hiding the window changes the stored parameters.
  // The action runs after the hide, so it can open another window in its place.
  const auto parameters = _windowParameters;
  if (auto* provider = ui_system::UIWindowsProvider::Instance()) {
    provider->HideWindowSafe<SettingsUIWindow>();
  }
  if (parameters && parameters->BackButtonAction) parameters->BackButtonAction();
}

void SettingsUIWindow::ToggleSound(bool value) {
  if (_soundController) _soundController->MuteSounds(!value);
  PostClick();
}

void SettingsUIWindow::ToggleMusic(bool value) {
  if (_soundController) _soundController->MuteMusic(!value);
  PostClick();
}

void SettingsUIWindow::ToggleVibration(bool) {
  PostClick();
}

void SettingsUIWindow::PostClick() {
  sound::SoundOf(*this).PostEvent(sound::SoundIds::EVENTS::UI_BUTTON_CLICK, GetGameObject());
}

void SettingsUIWindow::OnGDPRButtonClick() {
  engine::scene::LogError("GDPR is not implemented");
}
void SettingsUIWindow::OnPrivacyPolicyButtonClick() {
  engine::scene::LogError("Privacy policy is not implemented");
}
void SettingsUIWindow::OnSupportButtonClick() {
  engine::scene::LogError("Support is not implemented");
}

// The four names must match the template's text exactly, so renaming a method here does not rename
// the call. Any other name goes to the base class, whose answer is returned.
bool SettingsUIWindow::InvokeMethod(std::string_view method, const std::string& argument) {
  if (method == "Back") {
    Back();
  } else if (method == "OnGDPRButtonClick") {
    OnGDPRButtonClick();
  } else if (method == "OnPrivacyPolicyButtonClick") {
    OnPrivacyPolicyButtonClick();
  } else if (method == "OnSupportButtonClick") {
    OnSupportButtonClick();
  } else {
    return UIWindowBase::InvokeMethod(method, argument);
  }
  return true;
}

}  // namespace tarnwell::ui::windows
