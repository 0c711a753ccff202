#pragma once

#include "engine/tasks/task.h"

namespace tarnwell::core::levels {

class LevelsManager;

// A level change for the game-over and win windows: loads the suitable level anew.
class LoadLevelCommand {
 public:
  // Takes the levels manager from the registry.
  LoadLevelCommand();

  engine::tasks::Task<> ExecuteAsync();
  // Starts ExecuteAsync and forgets it; a failure is logged.
  void Execute();

 private:
  LevelsManager* _levelsManager;
};

}  // namespace tarnwell::core::levels
