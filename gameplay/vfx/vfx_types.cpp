/*
 * Connects the visual-feedback components to serialization: JSON conversion for their data and
 * registration of their types by name. It also holds the material link's Make, which gives the
 * flash material to renderers that have none.
 */
#include "gameplay/vfx/vfx_types.h"

#include <nlohmann/json.hpp>

#include "engine/render/material_asset.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/vfx/poolable_voxel_particles_system.h"
#include "gameplay/vfx/shader_blink_animation.h"
#include "gameplay/vfx/vfx_links.h"

namespace tarnwell::core::ecs::vfx {

// Keys absent from the JSON take the values of a default-constructed component.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MaterialDamageEffectComp, Material, Value,
                                                DelayDuration, FadeDuration)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ShaderBlinkAnimationComp, Effect)

void MaterialDamegeEffectLink::Make(engine::ecs::EcsWorld& world, int entity) {
  // The base step runs first and does the link's general work; the early return below skips only
  // the material filling.
  MonoLink::Make(world, entity);
  const auto* asset = Value.Material.Get();
  if (!asset || !asset->GetMaterial()) return;
  for (const auto& renderer :
       GetGameObject().GetComponentsInChildren<engine::render::MeshRenderer>(true)) {
    // Renderers that already have a material keep it, so running this again changes nothing on
    // them.
    if (!renderer->SharedMaterial()) renderer->SetSharedMaterial(asset->GetMaterial());
  }
}

void RegisterVfxTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<PoolableVoxelParticlesSystem>("PoolableVoxelParticlesSystem");
  registry.Register<ShaderBlinkAnimation>("ShaderBlinkAnimation");
  registry.Register<MaterialDamegeEffectLink>("MaterialDamegeEffectLink");
  registry.Register<ShaderBlinkAnimationLink>("ShaderBlinkAnimationLink");
  registry.Register<weapon_vfx::SpawnWeaponVfxOnAttackLink>("SpawnWeaponVfxOnAttackLink");
}

}  // namespace tarnwell::core::ecs::vfx
