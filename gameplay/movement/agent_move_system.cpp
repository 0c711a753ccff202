/*
 * Each run moves the agents in three passes over separate filters: agents without a navigation
 * component are turned and slid here, agents with one get their target handed to the navigation
 * mesh, and sleeping ones have their navigation agent disabled. The first two passes read target
 * and stop distance from AgentComp and write isStopped back; AnimationControllerSystem reads that
 * flag to choose walking or standing. It also calls EnableNavAgent for led monsters.
 */
#include "gameplay/movement/agent_move_system.h"

#include <glm/geometric.hpp>

#include "core/common/frame_time.h"
#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::movement {

namespace {
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
// Below this squared length a direction has no heading: the rotation is kept.
constexpr float kNoDirectionSqr = 1e-10f;
}  // namespace

void EnableNavAgent(engine::nav::NavMeshAgent& agent,
                    engine::ecs::EcsPool<NavObstacleComp>& obstacles, int entity) {
  if (agent.Enabled()) return;
  if (obstacles.Has(entity)) {
    if (auto* obstacle = obstacles.Get(entity).obstacle.Get()) obstacle->SetEnabled(false);
  }
  agent.SetEnabled(true);
}

void AgentMoveSystem::Run(engine::ecs::EcsSystems&) {
  MovePlain(common::FrameDeltaTime(time_, "AgentMoveSystem"));
  MoveNavigating();
  SwitchOffSleeping();
}

void AgentMoveSystem::MovePlain(float dt) {
  auto& agents = plain_.Pool<AgentComp>();
  auto& objects = plain_.Pool<common::GameObjectComp>();
  for (int entity : plain_) {
    AgentComp& agent = agents.Get(entity);
    if (!agent.hasTarget) continue;
    engine::scene::Transform* t = objects.Get(entity).Transform.Get();
    if (!t) continue;
    glm::vec3 d = agent.targetPoint - t->Position();
    d.y = 0.0f;
    const float distanceSqr = glm::dot(d, d);
    if (distanceSqr > kNoDirectionSqr) t->SetRotation(engine::scene::LookRotation(d, kUp));
    // A body moved by its animation is turned but not shifted, and isStopped keeps its earlier
    // value.
    if (agent.rootMotion) continue;
    if (distanceSqr > agent.stopDistance * agent.stopDistance) {
      agent.isStopped = false;
      // Forward() follows the rotation set above, so the step goes toward the target on the ground
      // plane. Speed 3 and dt 0.02 give a step of 0.06.
      t->SetPosition(t->Position() + t->Forward() * (agent.speed * dt));
    } else {
      agent.isStopped = true;
    }
  }
}

void AgentMoveSystem::MoveNavigating() {
  auto& agents = navigating_.Pool<AgentComp>();
  auto& objects = navigating_.Pool<common::GameObjectComp>();
  auto& navs = navigating_.Pool<NavAgentComp>();
  for (int entity : navigating_) {
    AgentComp& agent = agents.Get(entity);
    if (!agent.hasTarget) continue;
    const common::GameObjectComp& object = objects.Get(entity);
    if (!object.GameObject || !object.GameObject->ActiveInHierarchy() || !object.Transform) {
      continue;
    }
    engine::nav::NavMeshAgent* nav = navs.Get(entity).agent.Get();
    if (!nav) {
      // Without NavAgentComp the entity matches the plain filter, so MovePlain drives it from the
      // next run.
      navs.Del(entity);
      continue;
    }
    // With an enabled animator the animation moves the body and the agent only follows it.
    bool updatePosition = true;
    if (animators_->Has(entity)) {
      const auto* animator = animators_->Get(entity).Animator.Get();
      updatePosition = !animator || !animator->Enabled();
    }
    nav->SetUpdatePosition(updatePosition);
    EnableNavAgent(*nav, *obstacles_, entity);
    if (!nav->IsOnNavMesh()) continue;
    nav->SetDestination(agent.targetPoint);
    // With a stop distance of 0 this does not become true, since no distance is below 0.
    agent.isStopped =
        glm::distance(object.Transform->Position(), agent.targetPoint) < agent.stopDistance;
  }
}

void AgentMoveSystem::SwitchOffSleeping() {
  auto& navs = sleeping_.Pool<NavAgentComp>();
  for (int entity : sleeping_) {
    if (auto* nav = navs.Get(entity).agent.Get()) nav->SetEnabled(false);
  }
}

}  // namespace tarnwell::core::ecs::movement
