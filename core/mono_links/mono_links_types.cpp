/*
 * Gives the scene reader the names under which it finds these components, and picks the weapon
 * effect and ragdoll records for the animation event template.
 */
#include "core/mono_links/mono_links_types.h"

#include "core/mono_links/animation_event_control.h"
#include "core/mono_links/collider_mono_entity.h"
#include "core/mono_links/mono_entity.h"
#include "engine/serial/type_registry.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/vfx/weapon_vfx_comp.h"

namespace tarnwell::core::ecs::mono_links {

using AnimationEventControl =
    AnimationEventControlOf<vfx::weapon_vfx::WeaponVfxComp, rag_doll::ActiveRagDollComp>;

void RegisterMonoLinkTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<MonoEntity>("MonoEntity");
  registry.Register<ColliderMonoEntity>("ColliderMonoEntity");
  // The alias is one concrete instantiation, so scene data needs only the plain name.
  registry.Register<AnimationEventControl>("AnimationEventControl");
}

}  // namespace tarnwell::core::ecs::mono_links
