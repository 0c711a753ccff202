/*
 * Ties four interaction components to scene data through thin MonoLink classes without code of
 * their own; RegisterInteractionTypes makes them known to the type registry.
 */
#pragma once

#include "core/mono_links/mono_link.h"
#include "gameplay/world/interaction_components.h"

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::core::ecs::interactions {

class InteractionObjectLink final : public mono_links::MonoLink<InteractionObjectComp> {};
class InteractionPlayerLevelRestrictionLink final
    : public mono_links::MonoLink<InteractionPlayerLevelRestrictionComp> {};
class LevelRestrictedPanelLink final : public mono_links::MonoLink<LevelRestrictedPanelComp> {};

// Registers the interaction links for scenes and prefabs.
void RegisterInteractionTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core::ecs::interactions

namespace tarnwell::core::ecs::interactions::car_logic {
// Lives in its component's nested namespace, yet is registered by the same
// RegisterInteractionTypes as the other links.
class InteractionCarLogicLink final : public mono_links::MonoLink<InteractionCarLogicComp> {};
}  // namespace tarnwell::core::ecs::interactions::car_logic
