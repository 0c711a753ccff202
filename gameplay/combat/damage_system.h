#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/event_bus/event_bus.h"
#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/vehicles/in_car_comp.h"
#include "gameplay/vfx/feedback_components.h"

namespace tarnwell::pooling {
class PoolableParticles;
}

namespace tarnwell::core::ecs::damage {

// Turns this frame's bullet and weapon contacts into damage requests, then applies every pending
// request to health. A victim takes at most one hit per frame.
class DamageSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, enters_, requests_, config_, eventBus_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;
  void SpawnPrefabOnBullet(int entity);
  void PrecessRequests();

  // Hits applied so far (requests that took health or named a dealer).
  long long Applied() const { return applied_; }

 private:
  void OnEnter(const physics::events::OnCollisionEnterEvent& event);
  void Hit(int sender, int victim, const physics::events::OnCollisionEnterEvent& event);
  void RemoveSender(int sender);
  void PlayHitEffect(const engine::scene::Ref<pooling::PoolableParticles>& prefab,
                     const glm::vec3& at);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnCollisionEnterEvent>> enters_;
  engine::ecs::EcsFilter<engine::ecs::Inc<DealDamageSelfRequest, health::HealthComp>> requests_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<EventBus> eventBus_;
  long long applied_ = 0;
};

// Damage provokes: unarmed victims flee, armed ones turn on the dealer's side (with their whole
// gang or force) until they calm down. Not part of the level's runner.
class DamageAgroSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, holders_, provoked_, config_, eventBus_, time_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void ProcessDamageEvent(int dealer, int taker);
  void GoToBattleMode(int taker, shoot::Fraction dealerFraction, shoot::Fraction takerFraction);
  void FollowTaker(int taker, int dealer);
  void AddAutoAttack(int entity, shoot::Fraction fraction);
  void ResetEvents(float dt);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<shoot::GunHolderComp, shoot::FractionComp>> holders_;
  engine::ecs::EcsFilter<engine::ecs::Inc<shoot::GunHolderComp, ResetAgroComp>> provoked_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<EventBus> eventBus_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::ecs::Custom<engine::scene::World> scene_;
  engine::scene::Random random_{1};
};

}  // namespace tarnwell::core::ecs::damage
