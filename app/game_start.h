#pragma once

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// Brings the saved data up to this version of the game, then reads the shipped configuration
// and registers it as a service. Throws, naming the asset and field, when the configuration is
// damaged.
void PrepareGame(engine::scene::World& world);

}  // namespace tarnwell::app
