#pragma once

#include "core/events/game_event.h"
#include "presentation/ui/base_window_panel.h"

namespace tarnwell::ui_system {
class UIButtonPointerDownClick;
}

namespace tarnwell::ui {

// The start panel of the gameplay window: pressing its button starts the attempt. Listens only
// while enabled.
class StartGamePanel final : public ui_system::BaseWindowPanel {
 public:
  events::GameEvent<> StartButtonClicked;

  // Raises StartButtonClicked; also reachable by name from editor-made graphs.
  void OnStartButtonClicked();
  bool InvokeMethod(std::string_view method, const std::string& argument) override;

  static void DeclareFields(engine::serial::Fields<StartGamePanel>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::scene::Ref<ui_system::UIButtonPointerDownClick> _startButton;
  int listener_ = 0;
};

}  // namespace tarnwell::ui
