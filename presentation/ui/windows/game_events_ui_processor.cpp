/*
 * Waits on the event bus for the end of an attempt and opens the matching window, handing it the
 * reward from the event. Initialize must run first, since it makes the subscription and finds the
 * windows provider.
 */
#include "presentation/ui/windows/game_events_ui_processor.h"

#include <memory>

#include "core/event_bus/bus_events.h"
#include "engine/scene/log.h"
#include "presentation/input/virtual_game_pad.h"
#include "presentation/ui/ui_windows_provider.h"
#include "presentation/ui/windows/game_over_ui_window.h"
#include "presentation/ui/windows/game_win_ui_window.h"

namespace tarnwell::ui::windows {

using core::ServiceLocator;
using core::ecs::events::GameOverEvent;

void GameEventsUIProcessor::Initialize() {
  auto* bus = ServiceLocator::Get<core::EventBus>();
  ui_system::UIWindowsProvider* provider = nullptr;
  ServiceLocator::TryGet(provider);
  // Setup goes on without a provider; its absence is only logged when a game over arrives.
  _windowsProvider = engine::scene::Ref<ui_system::UIWindowsProvider>(provider);
  // The handler captures this, so the service has to outlive its subscription.
  subscription_ =
      bus->SubSingleton<GameOverEvent>([this](GameOverEvent event) { HandleGameOver(event); });
}

void GameEventsUIProcessor::HandleGameOver(const GameOverEvent& event) {
  input::VirtualGamePad* pad = nullptr;
  // Comes before the provider check, so the stick is switched off even when no window can be
  // shown.
  if (ServiceLocator::TryGet(pad)) pad->SetIsActive(false);
  ui_system::UIWindowsProvider* provider = _windowsProvider.Get();
  if (!provider) {
    engine::scene::LogError("GameEventsUIProcessor: no UIWindowsProvider to show the game over");
    return;
  }
  if (event.IsWin) {
    auto parameters = std::make_shared<GameWinUIWindow::WindowParameters>();
    parameters->Reward = event.Reward;
    provider->ShowWindowSafe<GameWinUIWindow>(true, parameters);
  } else {
    auto parameters = std::make_shared<GameOverUIWindow::WindowParameters>();
    parameters->Reward = event.Reward;
    provider->ShowWindowSafe<GameOverUIWindow>(true, parameters);
  }
}

}  // namespace tarnwell::ui::windows
