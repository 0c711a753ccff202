#include "gameplay/vfx/vfx_types.h"

#include <nlohmann/json.hpp>

#include "engine/render/material_asset.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/vfx/poolable_voxel_particles_system.h"
#include "gameplay/vfx/shader_blink_animation.h"
#include "gameplay/vfx/vfx_links.h"

namespace tarnwell::core::ecs::vfx {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MaterialDamageEffectComp, Material, Value,
                                                DelayDuration, FadeDuration)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ShaderBlinkAnimationComp, Effect)

void RegisterVfxTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<PoolableVoxelParticlesSystem>("PoolableVoxelParticlesSystem");
  registry.Register<ShaderBlinkAnimation>("ShaderBlinkAnimation");
  registry.Register<MaterialDamegeEffectLink>("MaterialDamegeEffectLink");
  registry.Register<ShaderBlinkAnimationLink>("ShaderBlinkAnimationLink");
  registry.Register<weapon_vfx::SpawnWeaponVfxOnAttackLink>("SpawnWeaponVfxOnAttackLink");
}

}  // namespace tarnwell::core::ecs::vfx
