#include "gameplay/movement/patrol_system.h"

#include <algorithm>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "core/common/frame_time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::movement::patrol {

namespace {

float DistanceSqr(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void PatrolSystem::Init(engine::ecs::EcsSystems&) {
  // Seeded once from the world's generator, so a run with a fixed seed repeats.
  const int seed = scene_ ? scene_->GetRandom().Range(0, std::numeric_limits<int>::max()) : 0;
  random_.InitState(static_cast<std::uint32_t>(seed));
}

void PatrolSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "PatrolSystem");
  Walk(dt);
  Drive(dt);
  Lead(dt);
}

void PatrolSystem::UpdatePatrol(PatrolComp& patrol, engine::scene::Random& random) {
  const int count = static_cast<int>(patrol.points.size());
  if (!patrol.randomWalk) {
    ++patrol.currentIndex;
    if (patrol.currentIndex >= count) {
      patrol.currentIndex = patrol.loop ? 0 : count - 1;
      if (patrol.loop) ++patrol.laps;
    }
  } else if (patrol.loop) {
    patrol.currentIndex = random.Range(0, count);
  } else if (static_cast<int>(patrol.visitedPoints.size()) >= count) {
    patrol.currentIndex = patrol.visitedPoints.back();
  } else {
    int next = random.Range(0, count);
    while (Contains(patrol.visitedPoints, next)) next = random.Range(0, count);
    patrol.currentIndex = next;
    patrol.visitedPoints.push_back(next);
  }
  // The stored last visit may name no point of a route edited since; it is not fired.
  if (patrol.currentIndex < 0 || patrol.currentIndex >= count) return;
  patrol.points[static_cast<std::size_t>(patrol.currentIndex)].onReached.Invoke();
}

void PatrolSystem::ReportOnce(int entity, const std::string& fault) {
  const engine::ecs::EcsPackedEntity packed = world_->PackEntity(entity);
  if (std::find(reported_.begin(), reported_.end(), packed) != reported_.end()) return;
  reported_.push_back(packed);
  std::string name = "entity " + std::to_string(entity);
  if (objects_->Has(entity)) {
    if (const auto* go = objects_->Get(entity).GameObject.Get()) name += " ('" + go->Path() + "')";
  }
  engine::scene::LogError("PatrolSystem: " + name + " " + fault + "; it is skipped");
}

bool PatrolSystem::Readable(const PatrolComp& patrol, int entity) {
  const int count = static_cast<int>(patrol.points.size());
  if (count == 0) {
    ReportOnce(entity, "has a patrol without points");
    return false;
  }
  if (patrol.currentIndex < 0 || patrol.currentIndex >= count) {
    ReportOnce(entity, "has patrol index " + std::to_string(patrol.currentIndex) + " outside its " +
                           std::to_string(count) + " points");
    return false;
  }
  return true;
}

bool PatrolSystem::Position(int entity, glm::vec3& position) {
  if (!objects_->Has(entity)) return false;
  const engine::scene::Transform* t = objects_->Get(entity).Transform.Get();
  if (!t) return false;
  position = t->Position();
  return true;
}

void PatrolSystem::Walk(float dt) {
  auto& patrols = walkers_.Pool<PatrolComp>();
  auto& agents = walkers_.Pool<AgentComp>();
  for (int entity : walkers_) {
    PatrolComp& patrol = patrols.Get(entity);
    if (!Readable(patrol, entity)) continue;
    patrol.standTime -= dt;
    if (patrol.standTime > 0.0f) continue;
    const PatrolPoint& p = patrol.points[static_cast<std::size_t>(patrol.currentIndex)];
    AgentComp& agent = agents.Get(entity);
    agent.speed = p.speed;
    agent.targetPoint = p.position;
    agent.hasTarget = true;
    glm::vec3 at;
    if (!Position(entity, at)) continue;
    if (DistanceSqr(at, p.position) > agent.pointDistanceThresh * agent.pointDistanceThresh) {
      continue;
    }
    agent.hasTarget = false;
    patrol.standTime = p.time;
    UpdatePatrol(patrol, random_);
  }
}

void PatrolSystem::Drive(float dt) {
  auto& patrols = cars_.Pool<PatrolComp>();
  auto& cars = cars_.Pool<car::ai::AiCarComp>();
  for (int entity : cars_) {
    PatrolComp& patrol = patrols.Get(entity);
    if (!Readable(patrol, entity)) continue;
    car::ai::AiCarComp& car = cars.Get(entity);
    car.HasForcedTargetPosition = true;
    patrol.standTime -= dt;
    if (patrol.standTime > 0.0f) continue;
    const PatrolPoint& p = patrol.points[static_cast<std::size_t>(patrol.currentIndex)];
    car.ForcedTargetPosition = p.position;
    glm::vec3 at;
    if (!Position(entity, at) || DistanceSqr(at, p.position) > kCarReachedSqr) continue;
    patrol.standTime = p.time;
    UpdatePatrol(patrol, random_);
  }
}

void PatrolSystem::Lead(float dt) {
  auto& patrols = others_.Pool<PatrolComp>();
  auto& agents = others_.Pool<AgentComp>();
  for (int entity : others_) {
    PatrolComp& patrol = patrols.Get(entity);
    engine::nav::NavMeshAgent* nav = navs_->Has(entity) ? navs_->Get(entity).agent.Get() : nullptr;
    if (!nav) {
      ReportOnce(entity, "patrols without a navigation agent");
      continue;
    }
    if (!Readable(patrol, entity)) continue;
    patrol.standTime -= dt;
    const PatrolPoint& p = patrol.points[static_cast<std::size_t>(patrol.currentIndex)];
    if (patrol.standTime > 0.0f) {
      nav->SetSpeed(0.0f);
      continue;
    }
    nav->SetSpeed(p.speed);
    AgentComp& agent = agents.Get(entity);
    agent.targetPoint = p.position;
    agent.hasTarget = true;
    glm::vec3 at;
    if (!Position(entity, at)) at = nav->GetTransform().Position();
    if (DistanceSqr(at, p.position) > agent.pointDistanceThresh * agent.pointDistanceThresh) {
      continue;
    }
    agent.hasTarget = false;
    patrol.standTime = p.time;
    UpdatePatrol(patrol, random_);
  }
}

}  // namespace tarnwell::core::ecs::movement::patrol
