#pragma once

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/movement/animation_components.h"
#include "gameplay/movement/nav_components.h"

namespace tarnwell::core::ecs::movement {

// Carries out the agent records. A plain agent turns toward its target about the vertical and,
// unless its animation moves it, slides forward at its speed until it is within its stop
// distance on the ground plane. A navigation agent hands its target to the object's
// navigation-mesh agent, which moves by itself only while no enabled animator moves the body;
// it counts as stopped only closer than its stop distance, in 3D. Sleeping navigation agents
// are switched off.
class AgentMoveSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, plain_, navigating_, sleeping_, animators_, obstacles_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void MovePlain(float dt);
  void MoveNavigating();
  void SwitchOffSleeping();

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<AgentComp, common::GameObjectComp>,
      engine::ecs::Exc<common::SleepComp, BlockMovementComp, NavAgentComp, death::DeadComp>>
      plain_;
  engine::ecs::EcsFilter<engine::ecs::Inc<AgentComp, common::GameObjectComp, NavAgentComp>,
                         engine::ecs::Exc<common::SleepComp, BlockMovementComp, death::DeadComp>>
      navigating_;
  engine::ecs::EcsFilter<engine::ecs::Inc<NavAgentComp, common::SleepComp>> sleeping_;
  engine::ecs::EcsPool<animation_controller::AnimControllerComp>* animators_ = nullptr;
  engine::ecs::EcsPool<NavObstacleComp>* obstacles_ = nullptr;
  engine::ecs::Custom<engine::scene::Time> time_;
};

// Switches the navigation agent on, its obstacle off first (they would push each other).
void EnableNavAgent(engine::nav::NavMeshAgent& agent,
                    engine::ecs::EcsPool<NavObstacleComp>& obstacles, int entity);

}  // namespace tarnwell::core::ecs::movement
