#pragma once

#include <string_view>
#include <vector>

#include "engine/tasks/task.h"

namespace tarnwell::core {

class EntryPoint;

// One service of the boot, registered under its type by `Register`.
struct BootService {
  std::string_view Name;
  void (*Register)(EntryPoint& boot);
};

// One step of the boot; each begins when the one before it has finished.
struct BootStep {
  std::string_view Name;
  engine::tasks::Task<> (*Run)(EntryPoint& boot);
};

// The services in registration order, which is also their initialisation order.
const std::vector<BootService>& BootServices();
// The start-up steps, run when the boot component is created.
const std::vector<BootStep>& StartUpSteps();
// The steps once loading may start: services initialised, the first level, the hand-over.
const std::vector<BootStep>& GameLoadedSteps();

}  // namespace tarnwell::core
