#pragma once

#include <string>

namespace tarnwell::core::ecs::analytics {

// A weapon was chosen; its name goes to the game's statistics once.
struct WeaponSelectionAnalyticsComp {
  std::string Name;
};

// A car was stolen; counted once.
struct TheftAnalyticsComp {};

// An object was robbed; counted once.
struct RobAnalyticsComp {};

}  // namespace tarnwell::core::ecs::analytics
