#pragma once

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/movement/waypoint_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/vehicles/in_car_comp.h"
#include "gameplay/world/spawn_components.h"
#include "gameplay/world/traffic_control_components.h"

namespace engine::scene {
class World;
}

namespace tarnwell::core::ecs::traffic {

// Starts each traffic component of the level, once, around a hidden, unsaved "TrafficCenter"
// object that follows the player (the last player entity wins), on foot or in a car. Each
// initialisation makes a new follower; the destroy step destroys it, so a replayed level has
// exactly one.
class InitializeTrafficSystem final : public engine::ecs::IEcsInitSystem,
                                      public engine::ecs::IEcsRunSystem,
                                      public engine::ecs::IEcsDestroySystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, players_, traffic_, scene_);
  }
  void Init(engine::ecs::EcsSystems& systems) override;
  void Run(engine::ecs::EcsSystems& systems) override;
  void Destroy(engine::ecs::EcsSystems& systems) override;

  engine::scene::Ref<engine::scene::Transform> Follower() const { return _follower; }

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, common::GameObjectComp>> players_;
  engine::ecs::EcsFilter<engine::ecs::Inc<TrafficComp>, engine::ecs::Exc<TrafficInitializedComp>>
      traffic_;
  engine::ecs::Custom<engine::scene::World> scene_;
  engine::scene::Ref<engine::scene::Transform> _follower;
};

// Turns traffic requests into calls on the traffic package and changes to pedestrian way
// points, pedestrians and spawners, in this order: density, way points by names, area disable,
// enable all, clear area. Area tests include the boundary.
class TrafficControlSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, traffic_, density_, byNames_, disableArea_, enableAll_, clearArea_, wayPoints_,
            disabledSpawners_, activeSpawners_, playersInCar_, cars_, humans_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void ChangeDensity();
  void ControlByNames();
  void DisableOnArea();
  void EnableAll();
  void ClearArea();
  void ClearCars(const ClearTrafficOnAreaComp& area);
  void ClearHumans(const ClearTrafficOnAreaComp& area);
  void DisableSpawners(const ClearTrafficOnAreaComp& area);
  // The car the player sits in (the last player in a car), or -1.
  int PlayersCar() const;

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<TrafficComp>> traffic_;
  engine::ecs::EcsFilter<engine::ecs::Inc<ChangeTrafficDensityComp>> density_;
  engine::ecs::EcsFilter<engine::ecs::Inc<ControlTrafficWaypointsByNamesComp>> byNames_;
  engine::ecs::EcsFilter<engine::ecs::Inc<DisableTrafficWaypointsOnAreaComp>> disableArea_;
  engine::ecs::EcsFilter<engine::ecs::Inc<EnableAllTrafficWaypointsComp>> enableAll_;
  engine::ecs::EcsFilter<engine::ecs::Inc<ClearTrafficOnAreaComp>> clearArea_;
  engine::ecs::EcsFilter<engine::ecs::Inc<movement::WayPointComp, common::GameObjectComp>>
      wayPoints_;
  engine::ecs::EcsFilter<engine::ecs::Inc<spawn::SpawnerComp, common::DisableComp>>
      disabledSpawners_;
  engine::ecs::EcsFilter<engine::ecs::Inc<spawn::SpawnerComp, common::GameObjectComp>,
                         engine::ecs::Exc<common::DisableComp>>
      activeSpawners_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, car::InCarComp>> playersInCar_;
  engine::ecs::EcsFilter<engine::ecs::Inc<car::CarComp, common::GameObjectComp>> cars_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<common::HumanComp, common::GameObjectComp>,
      engine::ecs::Exc<player::PlayerComp, spawn::KeepLoadedComp, common::DestroyComp>>
      humans_;
};

}  // namespace tarnwell::core::ecs::traffic
