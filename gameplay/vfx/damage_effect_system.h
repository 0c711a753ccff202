#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/event_bus/event_bus.h"
#include "core/pooling/poolable_particles.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vfx/damage_effect_components.h"
#include "gameplay/vfx/effect_prefab.h"
#include "gameplay/vfx/feedback_components.h"

namespace tarnwell::core::ecs::vfx {

// Hit feedback: flashes the materials of hit objects that carry a damage effect, plays a pooled
// burst at every hit point and, for the player, a haptic preset and the screen's damage event.
// Shared flash materials are left untinted when the systems are destroyed.
class DamageEffectSystem final : public engine::ecs::IEcsRunSystem,
                                 public engine::ecs::IEcsDestroySystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, unprepared_, hits_, flashes_, progress_, requests_, players_, effects_,
            eventBus_, config_, time_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;
  void Destroy(engine::ecs::EcsSystems& systems) override;

  // Flashes started and bursts played, for the run's summary.
  long long Flashes() const { return flashCount_; }
  long long Bursts() const { return burstCount_; }

 private:
  static int BlendTint();
  void Prepare();
  void StartFlashes();
  void RunFlashes(float dt);
  void HitFeedback();
  void PlayBurst(const glm::vec3& point);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<MaterialDamageEffectComp>,
                         engine::ecs::Exc<ReadyMaterialDamageEffectComp>>
      unprepared_;
  engine::ecs::EcsFilter<engine::ecs::Inc<PlayDamageEffectComp, MaterialDamageEffectComp>> hits_;
  engine::ecs::EcsFilter<engine::ecs::Inc<MaterialDamageEffectComp>> flashes_;
  engine::ecs::EcsFilter<engine::ecs::Inc<DamageEffectProgressComp, MaterialDamageEffectComp>>
      progress_;
  engine::ecs::EcsFilter<engine::ecs::Inc<PlayDamageEffectComp>> requests_;
  engine::ecs::EcsPool<player::PlayerComp>* players_ = nullptr;
  engine::ecs::EcsPool<MaterialDamageEffectComp>* effects_ = nullptr;
  engine::ecs::Custom<EventBus> eventBus_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::ecs::Custom<engine::scene::World> scene_;
  EffectPrefab<pooling::PoolableParticles> burstPrefab_{"HumanDamageParticlesPrefab"};
  long long flashCount_ = 0;
  long long burstCount_ = 0;
};

}  // namespace tarnwell::core::ecs::vfx
