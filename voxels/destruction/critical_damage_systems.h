/*
 * Splits critical damage among four systems by the components an entity carries, with the filters
 * doing the choosing. Each system has one filter for fresh critical hits and one for items the
 * magnet has finished with, and Run empties both by removing the component that made the entity
 * match or by deleting the entity. The misc filters ask only for a GameObjectComp, so they also
 * match fracture objects, cars and humans that have one. The specific systems therefore have to
 * run before the misc system to claim their entities.
 */
#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/physics/physics_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/world.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/magnet_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/world/unload_components.h"
#include "voxels/destruction/destruction_components.h"
#include "voxels/destruction/fracture_components.h"

// Critical damage resolved by kind of object: fracture objects and plain objects fly to the
// magnet, cars explode, humans die. Each also finishes what the magnet has swallowed.
namespace tarnwell::core::ecs::destruction {

// Starts the flight of `transform` to the damager's magnet.
void StartMagnet(engine::ecs::EcsWorld& world, int entity,
                 const engine::scene::Ref<engine::scene::Transform>& transform,
                 engine::ecs::EcsPackedEntity damager, const configs::MagnetConfig& config,
                 engine::scene::Random& random);

// Sends the whole fracture object to the magnet and requests that its collider be disabled. After
// the flight the game object is deactivated, but the entity lives on.
class ApplyCriticalFractureDestructionSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, critical_, swallowed_, config_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<ApplyCriticalDamageComp, FractureComp>> critical_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<vulkrag::CollapseMagnetItemComp, common::GameObjectComp, FractureComp>>
      swallowed_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::World> scene_;
  // Drawn from only when no scene world is set; being a member, it carries its sequence on from
  // one Run to the next.
  engine::scene::Random random_;
};

// Needs neither config nor random numbers, since it starts no magnet flight itself; it only adds
// CarExplodeComp.
class ApplyCriticalCarDestructionSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, critical_, swallowed_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<ApplyCriticalDamageComp, car::CarComp>,
                         engine::ecs::Exc<car::CarExplodeComp>>
      critical_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<vulkrag::CollapseMagnetItemComp, common::GameObjectComp, car::CarComp>>
      swallowed_;
};

// Works through health and unloading, so it asks for HumanComp and not for a GameObjectComp.
class ApplyCriticalDamageHumanSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, critical_, swallowed_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<ApplyCriticalDamageComp, common::HumanComp>> critical_;
  // Excluding UnloadComp keeps a human already due for unloading from being given the component
  // twice.
  engine::ecs::EcsFilter<engine::ecs::Inc<vulkrag::CollapseMagnetItemComp, common::HumanComp>,
                         engine::ecs::Exc<optimization::UnloadComp>>
      swallowed_;
};

// The catch-all for objects with no system of their own; it is the only one here that deletes the
// swallowed entity.
class ApplyCriticalDamageMiscSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, critical_, swallowed_, config_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  // An object already flying or waiting to fly is left out, so its flight is not restarted by
  // another hit.
  engine::ecs::EcsFilter<engine::ecs::Inc<ApplyCriticalDamageComp, common::GameObjectComp>,
                         engine::ecs::Exc<vulkrag::MagnetForceComp, vulkrag::MagnetDelayComp>>
      critical_;
  engine::ecs::EcsFilter<engine::ecs::Inc<vulkrag::CollapseMagnetItemComp, common::GameObjectComp>>
      swallowed_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::World> scene_;
  engine::scene::Random random_;
};

}  // namespace tarnwell::core::ecs::destruction
