#pragma once

#include "core/common/common_components.h"
#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/monster/player_components.h"
#include "voxels/destruction/destruction_components.h"
#include "voxels/destruction/fracture_components.h"
#include "voxels/destruction/spawn_components.h"

namespace tarnwell::core::ecs::destruction {

// Spawns a fracture object's template once it has lost enough of its voxels; once per object.
class SpawnOnDestructionSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, filter_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<FractureComp, SpawnOnDestructionComp, common::GameObjectComp>>
      filter_;
};

// Spawns a trigger's template where the trigger stands when the player's body enters it, then
// destroys the trigger.
class SpawnOnTriggerSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, enters_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnTriggerEnterEvent>> enters_;
};

// Wake-up zones: a destructible's body is dynamic while at least one zone overlaps it.
class PhysicsTriggerSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, enters_, exits_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  // The body of the event's other side when the event is a wake-up zone's and that side is a
  // destructible with a rigid body; its entity in `entity`.
  engine::physics::Rigidbody* Body(const physics::events::TriggerEventRecord& event, int& entity);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnTriggerEnterEvent>> enters_;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnTriggerExitEvent>> exits_;
};

}  // namespace tarnwell::core::ecs::destruction
