/*
 * Works in two passes a frame: the first gives each ready enemy an agent, a mark and its next
 * point, the second measures marked enemies against their target and removes agent and mark on
 * arrival.
 */
#include "gameplay/police/retreat_system.h"

#include <glm/geometric.hpp>

#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::enemies {

void RetreatSystem::Run(engine::ecs::EcsSystems&) {
  auto& retreats = world_->GetPool<RetreatToComp>();
  auto& agents = world_->GetPool<movement::AgentComp>();
  auto& marks = world_->GetPool<RetreatingComp>();
  for (int entity : ready_.Entities()) {
    RetreatToComp& retreat = retreats.Get(entity);
    const int count = static_cast<int>(retreat.nextPoints.size());
    if (count == 0) continue;  // nowhere to go
    // The index can be loaded from data, so a value outside the list starts at the first point.
    if (retreat.index < 0 || retreat.index >= count) retreat.index = 0;
    movement::AgentComp& agent = agents.GetOrAdd(entity);
    marks.GetOrAdd(entity);
    agent.hasTarget = true;
    if (const auto* point = retreat.nextPoints[static_cast<std::size_t>(retreat.index)].Get()) {
      agent.targetPoint = point->Position();
    }
    agent.speed = kRetreatSpeed;
    // With three points the index runs 0, 1, 2, 0.
    retreat.index = (retreat.index + 1) % count;
  }
  auto& objects = retreating_.Pool<common::GameObjectComp>();
  for (int entity : retreating_.Entities()) {
    const auto& transform = objects.Get(entity).Transform;
    if (!transform) continue;
    const glm::vec3 d = transform->Position() - agents.Get(entity).targetPoint;
    const float threshold = retreats.Get(entity).distanceThreshold;
    // Both sides are squared: a threshold of 2 compares with 4.
    if (glm::dot(d, d) > threshold * threshold) continue;
    agents.Del(entity);
    marks.Del(entity);
  }
}

}  // namespace tarnwell::core::ecs::enemies
