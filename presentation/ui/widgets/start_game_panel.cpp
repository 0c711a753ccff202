/*
 * Passes a click on the start button on as StartButtonClicked, listening from OnEnable to
 * OnDisable.
 */
#include "presentation/ui/widgets/start_game_panel.h"

#include "engine/serial/fields.h"
#include "presentation/ui/ui_buttons.h"

namespace tarnwell::ui {

void StartGamePanel::DeclareFields(engine::serial::Fields<StartGamePanel>& f) {
  f.Inherit<ui_system::BaseWindowPanel>().Add("_startButton", &StartGamePanel::_startButton);
}

void StartGamePanel::OnEnable() {
  if (_startButton)
    listener_ = _startButton->ButtonClicked.AddListener([this] { OnStartButtonClicked(); });
}

void StartGamePanel::OnDisable() {
  // Zero means no listener is attached; clearing the id below keeps a second OnDisable from
  // removing it again.
  if (_startButton && listener_ != 0) _startButton->ButtonClicked.RemoveListener(listener_);
  listener_ = 0;
}

void StartGamePanel::OnStartButtonClicked() {
  StartButtonClicked.Invoke();
}

bool StartGamePanel::InvokeMethod(std::string_view method, const std::string& argument) {
  if (method == "OnStartButtonClicked") {
    OnStartButtonClicked();
    return true;
  }
  // Other names are left to the base panel, whose answer is returned.
  return BaseWindowPanel::InvokeMethod(method, argument);
}

}  // namespace tarnwell::ui
