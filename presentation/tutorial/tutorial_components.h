#pragma once

#include <string>

#include "core/config/tutorial_config.h"

namespace tarnwell::core::ecs::tutorial {

// Asks the tutorial controller, once, for the tutorial due at the placement.
struct CheckTutorialComp {
  configs::TutorialPlacement Placement = configs::TutorialPlacement::All;
};

// Asks the tutorial controller, once, to start the named tutorial.
struct RunTutorialComp {
  std::string TutorialId;
  configs::TutorialPlacement Placement = configs::TutorialPlacement::All;
};

}  // namespace tarnwell::core::ecs::tutorial
