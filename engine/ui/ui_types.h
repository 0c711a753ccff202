#pragma once

namespace engine::serial {
class TypeRegistry;
}
namespace engine::scene {
class World;
}

namespace engine::ui {

// Registers the UI's component types for scenes and prefabs.
void RegisterUiTypes(serial::TypeRegistry& registry);
// Loaders for sprites and textures.
void InstallUiLoaders(scene::World& world);

}  // namespace engine::ui
