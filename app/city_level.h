#pragma once

namespace engine::scene {
class World;
}
namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::app {

// The component types the city level names that no area registers yet: the voxels container
// (its editor fields "Asset", "updateMeshFilterOnStart", "useBakeJob", "isColliderDisabled").
// A type some area has registered already is left alone.
void RegisterCityLevelTypes(engine::serial::TypeRegistry& registry);

// Loads the city level additively next to the boot scene, as long as the game's own level
// selection does not load levels itself.
void LoadCityLevel(engine::scene::World& world);

}  // namespace tarnwell::app
