#pragma once

#include "core/mono_links/mono_link.h"
#include "gameplay/items/drop_components.h"

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::core::ecs::items {

class DropRewardLink final : public mono_links::MonoLink<DropRewardComp> {};
class PropLink final : public mono_links::MonoLink<PropComp> {};
class ItemMagnetLink final : public mono_links::MonoLink<ItemMagnetComp> {};

// Registers the item links, the drop marker and the collectibles' events for scenes and prefabs.
void RegisterItemTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core::ecs::items
