#include "core/levels/load_level_command.h"

#include <memory>

#include "core/levels/levels_manager.h"
#include "core/services/service_locator.h"
#include "engine/tasks/scheduler.h"
#include "presentation/ui/ui_windows_provider.h"
#include "presentation/ui/windows/game_play_ui_window.h"
#include "presentation/ui/windows/transition_screen_ui_window.h"

namespace tarnwell::core::levels {

using ui::windows::GamePlayUIWindow;

namespace {
// Real seconds the load waits for the cover before it goes on without it.
constexpr float kTransitionTimeout = 5.0f;
}  // namespace

LoadLevelCommand::LoadLevelCommand() : _levelsManager(ServiceLocator::Get<LevelsManager>()) {}

engine::tasks::Task<> LoadLevelCommand::ExecuteAsync() {
  // The windows that run the command are gone before the load ends (the cover hides them):
  // nothing of the command is touched after the first wait.
  LevelsManager* levels = _levelsManager;
  auto shown = std::make_shared<bool>(false);
  ui::windows::ShowTransitionScreen([shown] { *shown = true; }, kTransitionTimeout);
  while (!*shown) {
    auto next = engine::tasks::NextFrame();
    co_await next;
  }
  auto load = levels->LoadSuitableLevel();
  co_await load;
  if (auto* provider = ui_system::UIWindowsProvider::Instance()) {
    provider->ShowWindowSafe<GamePlayUIWindow>(
        std::make_shared<GamePlayUIWindow::WindowParameters>(true));
  }
}

void LoadLevelCommand::Execute() {
  ExecuteAsync().Forget();
}

}  // namespace tarnwell::core::levels
