#pragma once

#include <glm/vec3.hpp>

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/physics/physics_components.h"
#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/police/police_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/vehicles/car_theft_components.h"
#include "voxels/destruction/destruction_components.h"

namespace tarnwell::core::ecs::car {

// Turns a car marked as empty into a parked one: out of the traffic, lights and exhausts off, no
// passengers or police unit, resting on its physical wheels.
class EmptyCarSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, requests_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<EmptyCarComp, CarComp>> requests_;
};

// Knocks people over that a car runs into hard, and those a car keeps pushing along for
// `NpcPushRagdollTime` while both still move.
class CarHitNpcSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float NpcPushRagdollTime = 0.6f;  // s
  static constexpr float kPushedSpeed = 2.0f;        // m/s a pushed person moves at least

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, lying_, enters_, exits_, touching_, config_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  // A panic command at `position` with the player's act radius.
  void AddPanic(const glm::vec3& position);

 private:
  void Enter(const physics::events::CollisionEventRecord& event, float fixedDt);
  void Exit(const physics::events::CollisionEventRecord& event);
  void Push(float dt);
  // Ragdolls the person for `NpcRagDollTime` (adding the record when absent) and starts its sleep
  // afresh; returns the record.
  rag_doll::ActiveRagDollComp& KnockOver(int person);
  engine::scene::Ref<engine::physics::Rigidbody> BodyOf(int entity);
  float RagDollTime() const { return config_ ? config_->NpcRagDollTime : 5.0f; }
  float HitSpeed() const { return config_ ? config_->CarHitSpeedLimit : 0.0f; }

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<InContactWithCar, rag_doll::ActiveRagDollComp>> lying_;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnCollisionEnterEvent>> enters_;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnCollisionExitEvent>> exits_;
  engine::ecs::EcsFilter<engine::ecs::Inc<InContactWithCar, common::HumanComp>> touching_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

// Lets cars that may break things (`CanDestructComp`) cut into destructible objects they run
// into, by a radius that grows with the impact speed.
class DestructibleCollisionSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, enters_, config_); }
  void Run(engine::ecs::EcsSystems& systems) override;

  void ApplyDestruction(int target, int destructor,
                        const physics::events::CollisionEventRecord& contact);

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnCollisionEnterEvent>> enters_;
  engine::ecs::Custom<configs::GameConfig> config_;
};

}  // namespace tarnwell::core::ecs::car
