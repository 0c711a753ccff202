/*
 * Deals the effects round-robin into groups each frame, following the current number of effects.
 */
#include "gameplay/world/particle_culling_system.h"

#include "gameplay/world/particle_system_culling.h"

namespace tarnwell::core::ecs::culling {

void ParticleCullingSystem::Run(engine::ecs::EcsSystems&) {
  // 65 effects give 65 / 30 + 1 = 3 groups; the + 1 also keeps the remainder below from dividing
  // by zero.
  const int groups = effects_.GetEntitiesCount() / MaxGroupsPerFrame + 1;
  auto& pool = effects_.Pool<ParticleCullingComp>();
  int k = 0;
  for (const int entity : effects_) {
    tarnwell::culling::ParticleSystemCulling* effect = pool.Get(entity).cullingGroup.Get();
    const bool keeps = effect != nullptr && effect->IsStatic() && effect->IsGroupCountSet() &&
                       effect->IsGroupIndexSet();
    if (effect != nullptr && !keeps) {
      effect->SetGroupCount(groups);
      effect->SetGroupIndex(k % groups);
    }
    ++k;
  }
}

}  // namespace tarnwell::core::ecs::culling
