#pragma once

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// Loads the city level additively next to the boot scene, as long as the game's own level
// selection does not load levels itself.
void LoadCityLevel(engine::scene::World& world);

}  // namespace tarnwell::app
