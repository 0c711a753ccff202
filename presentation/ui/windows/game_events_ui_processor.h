#pragma once

#include "core/event_bus/event_bus.h"
#include "core/services/service_locator.h"
#include "engine/scene/object.h"

namespace tarnwell::core::ecs::events {
struct GameOverEvent;
}
namespace tarnwell::ui_system {
class UIWindowsProvider;
}

namespace tarnwell::ui::windows {

// Turns the end of an attempt into the win or the lose window. Its subscription lasts for the
// whole run, across level reloads.
class GameEventsUIProcessor final : public core::IInitializableService {
 public:
  void Initialize() override;
  void HandleGameOver(const core::ecs::events::GameOverEvent& event);

 private:
  engine::scene::Ref<ui_system::UIWindowsProvider> _windowsProvider;
  core::EventBus::ActionDisposable subscription_;
};

}  // namespace tarnwell::ui::windows
