#pragma once

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/movement/nav_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/vehicles/in_car_comp.h"

namespace tarnwell::core::ecs::movement {

// Turns a leader given as a scene object into its entity once that entity is made; a leader
// object that is gone leaves the follower without one.
class AgentFollowTargetMonoEntitySystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, filter_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<AgentFollowComp, AgentFollowTargetMonoEntityComp>>
      filter_;
};

// Walks followers after their leaders, lets them into the leader's car (hidden, riding along)
// and out again when the leader leaves it or the car is destroyed; ends following on a timer or
// a stop request.
class AgentFollowSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float kStuckThreshold = 0.15f;     // m², change of the squared distance a frame
  static constexpr float kStuckTime = 0.5f;           // s
  static constexpr float kBoardDistance = 2.0f;       // m, at least
  static constexpr float kStuckBoardDistance = 4.0f;  // m

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, timers_, followers_, stops_, cars_, objects_, inCar_, blocks_, dead_,
            carRecords_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void CountTimers(float dt);
  void Follow(int follower, float dt);
  void Board(int follower, int car);
  bool MayBoard(const AgentFollowComp& follow, int car);
  void ExitCar(int follower);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<AgentFollowComp, FollowTimerComp>,
                         engine::ecs::Exc<AgentStopFollowComp>>
      timers_;
  engine::ecs::EcsFilter<engine::ecs::Inc<AgentFollowComp, AgentComp, common::GameObjectComp>,
                         engine::ecs::Exc<rag_doll::ActiveRagDollComp, AgentStopFollowComp>>
      followers_;
  engine::ecs::EcsFilter<engine::ecs::Inc<AgentFollowComp, AgentStopFollowComp>> stops_;
  engine::ecs::EcsFilter<engine::ecs::Inc<car::CarComp, common::ReferenceIdComp>,
                         engine::ecs::Exc<death::DeadComp>>
      cars_;
  engine::ecs::EcsPool<common::GameObjectComp>* objects_ = nullptr;
  engine::ecs::EcsPool<car::InCarComp>* inCar_ = nullptr;
  engine::ecs::EcsPool<BlockMovementComp>* blocks_ = nullptr;
  engine::ecs::EcsPool<death::DeadComp>* dead_ = nullptr;
  engine::ecs::EcsPool<car::CarComp>* carRecords_ = nullptr;
  engine::ecs::Custom<engine::scene::Time> time_;
};

// Every half second points each offset follower at the player's transform applied to its
// offset (so the offset turns and scales with the player).
class PlayerFollowSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float kUpdateCooldown = 0.5f;  // s

  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(followers_, players_, time_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<PlayerFollowComp, NavAgentComp, AgentComp>,
                         engine::ecs::Exc<death::DeadComp>>
      followers_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, common::GameObjectComp>> players_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::movement
