#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "core/config/items_config.h"
#include "engine/scene/component.h"

namespace tarnwell::core::ecs::vfx {

class NumberView;

// Request for a pickup number, on the collected item's entity; `Position` is where it was
// collected.
struct CollectItemNumberSpawnComp {
  std::int32_t Amount = 0;
  glm::vec3 Position{0.0f};
  core::items::ItemType Type = core::items::ItemType::Money;
};

// Pickups of one type being summed into one number, on an entity of its own.
struct CollectItemNumberBufferComp {
  std::int32_t TotalAmount = 0;
  core::items::ItemType Type = core::items::ItemType::Money;
  float Timer = 0.0f;  // seconds left
  glm::vec3 Position{0.0f};
};

// The number waiting to be written into its number object.
struct VfxNumberComp {
  float Number = 0.0f;
};

// The number object's view, added by NumberViewLink.
struct NumberViewComp {
  engine::scene::Ref<NumberView> view;
};

}  // namespace tarnwell::core::ecs::vfx
