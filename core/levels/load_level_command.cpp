#include "core/levels/load_level_command.h"

#include "core/levels/levels_manager.h"
#include "core/services/service_locator.h"

namespace tarnwell::core::levels {

LoadLevelCommand::LoadLevelCommand() : _levelsManager(ServiceLocator::Get<LevelsManager>()) {}

engine::tasks::Task<> LoadLevelCommand::ExecuteAsync() {
  auto load = _levelsManager->LoadSuitableLevel();
  co_await load;
}

void LoadLevelCommand::Execute() {
  ExecuteAsync().Forget();
}

}  // namespace tarnwell::core::levels
