/*
 * Tells the serialization layer which voxel components exist and which of their members can be set
 * from scene data. RegisterVoxelEngineTypes binds each type to a name, and the DeclareFields
 * functions bind field names to member pointers.
 */
#include "voxels/engine/voxel_engine_types.h"

#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "voxels/engine/default_dynamic_voxels_object.h"
#include "voxels/engine/effects/voxel_particles_system.h"
#include "voxels/engine/voxels_container.h"

namespace quillast::voxel_engine {

// The strings are separate from the member names, so renaming a member leaves the declared name as
// it was unless the string changes too.
void VoxelsContainer::DeclareFields(engine::serial::Fields<VoxelsContainer>& f) {
  f.Add("Asset", &VoxelsContainer::Asset)
      .Add("updateMeshFilterOnStart", &VoxelsContainer::updateMeshFilterOnStart)
      .Add("useBakeJob", &VoxelsContainer::useBakeJob)
      .Add("isColliderDisabled", &VoxelsContainer::isColliderDisabled);
}

void effects::VoxelParticlesSystem::DeclareFields(
    engine::serial::Fields<effects::VoxelParticlesSystem>& f) {
  f.Add("particles", &VoxelParticlesSystem::particles).Add("mod", &VoxelParticlesSystem::mod);
}

void RegisterVoxelEngineTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<VoxelsContainer>("VoxelsContainer");
  registry.Register<DefaultDynamicVoxelsObject>("DefaultDynamicVoxelsObject");
  registry.Register<effects::VoxelParticlesSystem>("VoxelParticlesSystem");
}

}  // namespace quillast::voxel_engine
