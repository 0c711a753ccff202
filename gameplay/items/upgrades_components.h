#pragma once

namespace tarnwell::core::ecs::upgrades {

// One request, on an entity of its own, to apply the saved upgrades again.
struct UseUpgradesRequest {};

// On a player entity: the saved upgrades have been applied to it.
struct UpgradeUsedComp {};

}  // namespace tarnwell::core::ecs::upgrades
