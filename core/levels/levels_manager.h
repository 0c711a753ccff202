#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/config/levels_config.h"
#include "core/services/service_locator.h"
#include "engine/tasks/task.h"

namespace tarnwell::core::restrictions {
class RestrictionsProcessor;
}

namespace tarnwell::core::levels {

class LevelLoader;

// The index of the first level whose restrictions pass, else of the last level; -1 for an empty
// list.
int FindSuitableLevel(const std::vector<configs::LevelConfig>& levels,
                      const std::function<bool(const configs::LevelConfig&)>& passes);

// Picks the level to play from the catalogue and swaps the loaded level for it.
class LevelsManager final : public IInitializableService {
 public:
  // Takes the catalogue, the restrictions and the level loader from the registry.
  void Initialize() override;

  // Unloads the current level (if any), then loads the first level whose restrictions pass.
  // With an empty catalogue logs "There is no suitable level to load!" and changes nothing.
  engine::tasks::Task<> LoadSuitableLevel();

  // Null until the first load.
  const configs::LevelConfig* CurrentLevel() const {
    return currentLevel_ ? &*currentLevel_ : nullptr;
  }

 private:
  bool Passes(const configs::LevelConfig& level) const;

  const configs::LevelsConfig* _levelsConfig = nullptr;
  const restrictions::RestrictionsProcessor* _restrictionsProcessor = nullptr;
  LevelLoader* _levelLoader = nullptr;
  std::optional<configs::LevelConfig> currentLevel_;
};

}  // namespace tarnwell::core::levels
