#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/magnet_components.h"
#include "gameplay/police/helicopter_components.h"
#include "gameplay/vehicles/car_components.h"
#include "voxels/destruction/destruction_components.h"

namespace tarnwell::core::ecs::helicopter {

// Takes a damaged helicopter through smoke, fire and the fall to its explosion and death request.
class HelicopterHealthSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float kFallSleepTime = 10.0f;  // s the falling wreck is left alone
  static constexpr float kMagnetDelay = 1.0f;     // s the monster's magnet leaves a wreck alone

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, helicopters_, burning_, exploding_, config_, time_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void Damaged();
  void Burn(float dt);
  void Explode();
  void ShowExplosion(const FireAbleComp& effects);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<health::HealthComp, HelicopterComp, FireAbleComp>>
      helicopters_;
  engine::ecs::EcsFilter<engine::ecs::Inc<HelicopterComp, car::CarFireComp>,
                         engine::ecs::Exc<death::DeadComp, death::DieComp>>
      burning_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<HelicopterComp, car::CarExplodeComp>,
      engine::ecs::Exc<death::DeadComp, death::DieComp, vulkrag::MagnetDelayComp>>
      exploding_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::ecs::Custom<engine::scene::World> scene_;
};

// A critical hit makes a helicopter explode at once; a wreck the magnet has finished with is
// hidden.
class ApplyCriticalHelicopterSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, critical_, collapsing_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<destruction::ApplyCriticalDamageComp, HelicopterComp>,
                         engine::ecs::Exc<car::CarExplodeComp>>
      critical_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<vulkrag::CollapseMagnetItemComp, common::GameObjectComp, HelicopterComp>>
      collapsing_;
};

}  // namespace tarnwell::core::ecs::helicopter
