#include "gameplay/vfx/vfx_types.h"

#include "engine/serial/type_registry.h"
#include "gameplay/vfx/poolable_voxel_particles_system.h"

namespace tarnwell::core::ecs::vfx {

void RegisterVfxTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<PoolableVoxelParticlesSystem>("PoolableVoxelParticlesSystem");
}

}  // namespace tarnwell::core::ecs::vfx
