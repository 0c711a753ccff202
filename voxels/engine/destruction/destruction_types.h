#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace quillast::voxel_engine::destructions {

// Registers the destruction components under their type names, with their editor-set fields, so
// that scenes and prefabs can name them: DestructableVoxels, DestructableVoxelsRoot,
// VoxelsFractureObject, VoxelsClustersDestructionContainer, VoxelsContainerJoint, VoxelsJoint.
void RegisterDestructionTypes(engine::serial::TypeRegistry& registry);

}  // namespace quillast::voxel_engine::destructions
