#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace quillast::voxel_engine {

// Registers the voxel engine's scene components ("VoxelsContainer", "DefaultDynamicVoxelsObject",
// "VoxelParticlesSystem") and their editor fields with the scene reader.
void RegisterVoxelEngineTypes(engine::serial::TypeRegistry& registry);

}  // namespace quillast::voxel_engine
