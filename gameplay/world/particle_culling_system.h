#pragma once

#include "core/common/common_components.h"
#include "core/mono_links/mono_link.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/object.h"

namespace tarnwell::culling {
class ParticleSystemCulling;
}

namespace tarnwell::core::ecs::culling {

// An effect whose visibility tests are spread over frames.
struct ParticleCullingComp {
  engine::scene::Ref<tarnwell::culling::ParticleSystemCulling> cullingGroup;
};

class ParticleCullingLink final : public mono_links::MonoLink<ParticleCullingComp> {};

// Splits the effects into groups of at most about MaxGroupsPerFrame: every effect gets the number
// of groups and its own index, so it tests its visibility once every that many frames. A static
// effect that has both keeps them.
class ParticleCullingSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr int MaxGroupsPerFrame = 30;

  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(effects_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<ParticleCullingComp, common::GameObjectComp>> effects_;
};

}  // namespace tarnwell::core::ecs::culling
