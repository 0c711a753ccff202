#pragma once

#include <string>

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// Brings the saved data up to this version of the game, reads the shipped configuration,
// registers the long-lived services in their start-up order and initialises them. Throws,
// naming the asset and field, when the configuration is damaged.
void PrepareGame(engine::scene::World& world);

// The summary line of what the player holds, money first: "tarnwell: inventory: money 25, ...".
std::string InventorySummaryLine();

}  // namespace tarnwell::app
