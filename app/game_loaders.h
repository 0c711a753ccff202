#pragma once

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// Everything a world needs before the boot scene loads, as the game runs it: the physics step
// with the project's layer names (scenes ask for them), and the loaders of materials, input
// actions, light settings, UI, animators with their state behaviours and timelines.
void InstallGameLoaders(engine::scene::World& world);

}  // namespace tarnwell::app
