#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/camera/camera_components.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/magnet_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/vehicles/in_car_comp.h"
#include "presentation/input/input_components.h"
#include "telemetry/game_analytics/car_destruction_analytics_comp.h"

namespace tarnwell::core::ecs::car {

// Hands the stick of a player sitting in a car to the car's drivable-car component, with the
// steering settings of the game configuration.
class CarControllerSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, drivers_, cars_, config_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<input::InputComp, InCarComp, camera::CameraDirectionComp>>
      drivers_;
  engine::ecs::EcsPool<CarComp>* cars_ = nullptr;
  engine::ecs::Custom<configs::GameConfig> config_;
};

// Gives an overturned car `CarFlipTime` seconds to come upright again, then takes its health.
class CarFlipSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float FlipDotThresh = 0.3f;

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, upright_, flipped_, config_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<CarComp, common::GameObjectComp>,
                         engine::ecs::Exc<death::DeadComp, death::DieComp, CarFlipComp, CarFireComp,
                                          common::DestroyComp>>
      upright_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<CarComp, health::HealthComp, common::GameObjectComp, CarFlipComp>,
      engine::ecs::Exc<death::DeadComp, death::DieComp, CarFireComp>>
      flipped_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

// Runs a damaged car through smoke, fire and explosion to its death request.
//
// A car that exploded is always taken on to its death: the analytics tag is added only when it is
// not already there (nothing removes it while the car is away, so a car that died once and came
// back would otherwise burn forever).
class CarHealthSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float kMagnetDelay = 1.0f;  // s the monster's magnet leaves a wreck alone

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, damaged_, burning_, exploding_, config_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void Damaged();
  void Burn(float dt);
  void Explode();

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<health::HealthComp, CarComp>,
                         engine::ecs::Exc<death::DeadComp, death::DieComp>>
      damaged_;
  engine::ecs::EcsFilter<engine::ecs::Inc<CarFireComp, CarComp>,
                         engine::ecs::Exc<death::DeadComp, death::DieComp, CarExplodeComp>>
      burning_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<CarExplodeComp, CarComp>,
      engine::ecs::Exc<death::DeadComp, death::DieComp, vulkrag::MagnetDelayComp>>
      exploding_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::car
