#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "core/config/items_config.h"
#include "engine/scene/component.h"
#include "gameplay/items/e_resource_change_placement.h"

namespace tarnwell::core::ecs::world_state {
class DropEvents;
}

namespace tarnwell::core::ecs::items {

// One possible drop: the item, how many, and its relative chance.
struct Reward {
  core::items::ItemType itemType = core::items::ItemType::Money;
  std::int32_t amount = 0;
  std::int32_t weight = 0;
};

// What a creature may drop when it dies: `count` rolls over `rewards`. Removed once rolled.
struct DropRewardComp {
  std::vector<Reward> rewards;
  std::int32_t count = 0;
};

// A dropped item, on an entity of its own that later becomes its scene object's entity.
// `Placement` is the income's source when it is collected.
struct DropItemComp {
  core::items::ItemType Item = core::items::ItemType::Money;
  std::int32_t Amount = 0;
  glm::vec3 Position{0.0f};
  core::items::EResourceChangePlacement Placement{};
};

// The drop is removed when `Timer` (seconds left) reaches 0.
struct DropDisappearComp {
  float Timer = 0.0f;
};

// A collectible object; it stays in the scene `DestroyDelay` seconds after its pickup.
struct PropComp {
  float DestroyDelay = 0.0f;
  engine::scene::Ref<world_state::DropEvents> dropEvents;
};

// An item the item magnet may pull.
struct ItemMagnetComp {};

// Supply items in use; declared for the item kinds that have them, read by nothing yet.
struct SupplyStatusComp {
  float Time = 0.0f;
  float ReloadTime = 0.0f;
  float WorkTime = 0.0f;
  bool Reloading = false;
};
struct UseSupplyComp {
  core::items::ItemDef ItemDef;
};
struct ResetMedicineSupplyComp {};

// A marker of drop templates; nothing refers to it.
class Drop final : public engine::scene::Behaviour {};

}  // namespace tarnwell::core::ecs::items
