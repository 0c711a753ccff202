#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "core/config/items_config.h"
#include "gameplay/items/e_resource_change_placement.h"

namespace tarnwell::core::ecs::items {

// A dropped item, on an entity of its own that later becomes its scene object's entity.
// `Placement` is the income's source when it is collected.
struct DropItemComp {
  core::items::ItemType Item = core::items::ItemType::Money;
  std::int32_t Amount = 0;
  glm::vec3 Position{0.0f};
  core::items::EResourceChangePlacement Placement{};
};

}  // namespace tarnwell::core::ecs::items
