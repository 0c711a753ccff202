#pragma once

#include "core/config/items_config.h"

namespace tarnwell::core::ecs::items::new_state {

// One-shot request: clear the "new" mark of every item (All) or of ItemType.
struct UpdateItemsNewStateComp {
  bool All = false;
  core::items::ItemType ItemType{};
};

}  // namespace tarnwell::core::ecs::items::new_state
