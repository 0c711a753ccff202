#pragma once

#include <unordered_set>

#include <glm/vec3.hpp>

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/random.h"
#include "engine/scene/world.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/police/helicopter_components.h"
#include "gameplay/police/police_components.h"
#include "gameplay/vehicles/ai_car_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/vehicles/car_theft_components.h"
#include "gameplay/world/spawn_components.h"

namespace tarnwell::core::ecs::police {

// How officers and helicopters run at the player: renewed every frame.
inline constexpr float kChaseSpeed = 5.0f;          // m/s
inline constexpr float kChaseStopDistance = 1.25f;  // m
// A reckless car stops only this close to the player (m, on the ground plane).
inline constexpr float kInsaneStopDistance = 0.1f;
// A stopping car lets its officers out once it is no faster than this (m/s).
inline constexpr float kGoOutSpeed = 5.0f;

// Steers the agent at `target` with the chase set-up.
void ChaseTarget(movement::AgentComp& agent, const glm::vec3& target);

// Police cars: rolls each new car's recklessness once, gives active cars their chase driver and
// flashing light, stops a car near the player and lets its officers out once it has slowed, and
// throws the officers of a burning car out as ragdolls.
class PoliceCarSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, players_, fresh_, undriven_, carrying_, stopping_, burning_, config_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  // The driver every police car gets.
  static car::ai::AiCarComp DriverSetUp();

 private:
  void SetUpNewCars();
  void CarsLogic();
  void StopAndGoOutLogic();
  void LightsOffWhileUndriven();
  void CarFire();
  // Decides for every carrying car whether it stops at the player now.
  void DecideStops(const glm::vec3& player, bool playerInCar);
  void GoOut(int entity, car::CarComp& car);
  // The drivable car's speed; a car without one counts as standing still, reported once.
  float SpeedOf(int entity, const car::CarComp& car);
  engine::scene::Random& GetRandom() { return scene_ ? scene_->GetRandom() : random_; }

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp>> players_;
  engine::ecs::EcsFilter<engine::ecs::Inc<car::CarComp, PoliceUnitComp>,
                         engine::ecs::Exc<AddPoliceUnitOnRespawnComp>>
      fresh_;
  engine::ecs::EcsFilter<engine::ecs::Inc<car::CarComp, PoliceUnitComp>,
                         engine::ecs::Exc<car::ai::AiCarComp, car::DroppedCarComp>>
      undriven_;
  engine::ecs::EcsFilter<engine::ecs::Inc<car::CarComp, PoliceUnitComp, car::ai::AiCarComp,
                                          car::passengers::CarPassengersComp>,
                         engine::ecs::Exc<StopAndGoOutComp>>
      carrying_;
  engine::ecs::EcsFilter<engine::ecs::Inc<car::CarComp, StopAndGoOutComp>,
                         engine::ecs::Exc<death::DieComp, death::DeadComp>>
      stopping_;
  engine::ecs::EcsFilter<engine::ecs::Inc<car::CarComp, PoliceUnitComp, car::CarFireComp>,
                         engine::ecs::Exc<death::DeadComp, spawn::SpawnPassengersComp>>
      burning_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::World> scene_;
  engine::scene::Random random_;
  std::unordered_set<int> reportedWithoutCar_;
};

// Officers on foot: awake and alive, they run at each player in turn (never unloaded while they
// do), and every armed police unit counts the player among the sides it attacks.
class PoliceManSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, players_, officers_, armed_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp>> players_;
  engine::ecs::EcsFilter<engine::ecs::Inc<common::HumanComp, PoliceUnitComp, movement::AgentComp>,
                         engine::ecs::Exc<common::SleepComp, death::DeadComp>>
      officers_;
  engine::ecs::EcsFilter<engine::ecs::Inc<PoliceUnitComp, shoot::GunHolderComp>> armed_;
};

// Police helicopters: awake and alive, they fly at each player in turn and are never unloaded
// while they do.
class PoliceHelicopterSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, players_, helicopters_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp>> players_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<helicopter::HelicopterComp, PoliceUnitComp, movement::AgentComp>,
      engine::ecs::Exc<common::SleepComp, death::DeadComp>>
      helicopters_;
};

}  // namespace tarnwell::core::ecs::police
