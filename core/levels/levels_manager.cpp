/*
 * Chooses a level by its restrictions and swaps the running level for it through the level loader.
 * Initialize must run first, because it fills the three pointers that LoadSuitableLevel checks.
 * The choice is made before anything is unloaded, so an empty catalogue leaves the current level
 * running.
 */
#include "core/levels/levels_manager.h"

#include <stdexcept>

#include "core/config/game_config.h"
#include "core/levels/level_loader.h"
#include "engine/scene/log.h"
#include "gameplay/items/restrictions_processor.h"

namespace tarnwell::core::levels {

int FindSuitableLevel(const std::vector<configs::LevelConfig>& levels,
                      const std::function<bool(const configs::LevelConfig&)>& passes) {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (passes(levels[i])) return static_cast<int>(i);
  }
  // When nothing passes, three levels give 2; an empty list gives 0 - 1 = -1, which the caller
  // tests for.
  return static_cast<int>(levels.size()) - 1;
}

void LevelsManager::Initialize() {
  _levelsConfig = &ServiceLocator::Get<configs::GameConfig>()->Levels;
  _restrictionsProcessor = ServiceLocator::Get<restrictions::RestrictionsProcessor>();
  _levelLoader = ServiceLocator::Get<LevelLoader>();
}

bool LevelsManager::Passes(const configs::LevelConfig& level) const {
  return _restrictionsProcessor->IsPasses(level.Restrictions);
}

engine::tasks::Task<> LevelsManager::LoadSuitableLevel() {
  if (!_levelsConfig || !_restrictionsProcessor || !_levelLoader) {
    throw std::logic_error("LevelsManager: Initialize has not run");
  }
  const auto& levels = _levelsConfig->Levels;
  const int index =
      FindSuitableLevel(levels, [this](const configs::LevelConfig& l) { return Passes(l); });
  if (index < 0) {
    engine::scene::LogError("There is no suitable level to load!");
    co_return;
  }
  // A copy, so the waits below don't depend on the catalogue entry staying in place.
  const configs::LevelConfig candidate = levels[static_cast<std::size_t>(index)];
  if (currentLevel_) {
    auto unload = _levelLoader->UnloadAsync(currentLevel_->Scene);
    co_await unload;
  }
  // Set before the load is awaited, so CurrentLevel already names the new level while its scene is
  // loading.
  currentLevel_ = candidate;
  auto load = _levelLoader->LoadAsync(candidate.Scene);
  co_await load;
}

}  // namespace tarnwell::core::levels
