/*
 * Steers agents along the waypoint graph by writing targetPoint and hasTarget in their AgentComp.
 * Each run first answers trigger-enter events by picking a successor of the entered waypoint, then
 * answers requests for the nearest waypoint. Both passes write the same two fields, so when one
 * agent is served by both in a run, the nearest waypoint found in the second pass stands.
 */
#include "gameplay/movement/waypoint_system.h"

#include <glm/geometric.hpp>

#include "core/mono_links/mono_entity.h"
#include "core/physics/ecs_physics_extensions.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::movement {

namespace {

// Vectors this short have no direction.
glm::vec3 Normalized(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

}  // namespace

int WayPointSystem::ChooseNextPoint(const WayPointComp& waypoint, const glm::vec3& from,
                                    bool panicking, const glm::vec3& monster,
                                    engine::scene::Random& random) {
  // Precondition: at least one successor. SendOn turns empty lists away before calling, because
  // the result is used as an index.
  const int count = static_cast<int>(waypoint.nextPoints.size());
  if (!panicking) return random.Range(0, count);
  // This vector points from the waypoint to the monster, so the smallest dot product is the best
  // escape. With the monster due east, a successor to the north scores 0 and one to the west -1,
  // and the west one wins.
  const glm::vec3 away = Normalized(monster - from);
  // Index 0 stands when no successor scores below 1, for example when all references are empty;
  // SendOn therefore tests the chosen reference again.
  int best = 0;
  float bestDot = 1.0f;
  for (int i = 0; i < count; ++i) {
    const engine::scene::Transform* next = waypoint.nextPoints[static_cast<std::size_t>(i)].Get();
    if (!next) continue;
    const float dot = glm::dot(away, Normalized(next->Position() - from));
    if (dot < bestDot) {
      bestDot = dot;
      best = i;
    }
  }
  return best;
}

void WayPointSystem::Run(engine::ecs::EcsSystems&) {
  auto& events = enters_.Pool<physics::events::OnTriggerEnterEvent>();
  for (int e : enters_) SendOn(events.Get(e));
  SendToClosest();
}

// The monster is the first player entity. Without one, or with its transform gone, the world
// origin takes its place.
glm::vec3 WayPointSystem::MonsterPosition() {
  int player = -1;
  if (!players_.TryGetFirst(player)) return glm::vec3(0.0f);
  const auto* t = players_.Pool<common::GameObjectComp>().Get(player).Transform.Get();
  return t ? t->Position() : glm::vec3(0.0f);
}

void WayPointSystem::SendOn(const physics::events::OnTriggerEnterEvent& event) {
  // Must come first: the lines below dereference both mono entities.
  if (!physics::EcsPhysicsExtensions::IsValid(event)) return;
  const int point = event.SenderMonoEntity->Entity();
  const int walker = event.ColliderMonoEntity->Entity();
  auto& waypoints = waypoints_.Pool<WayPointComp>();
  // Tested before the pools are asked, since an entity may have died after its event was raised.
  if (!world_->IsEntityAlive(point) || !world_->IsEntityAlive(walker)) return;
  if (!waypoints.Has(point) || !agents_->Has(walker)) return;
  // Fighters and the player keep their own targets.
  if (battles_->Has(walker) || playerTags_->Has(walker)) return;
  const WayPointComp& waypoint = waypoints.Get(point);
  if (waypoint.disabled || waypoint.nextPoints.empty()) return;
  auto& objects = waypoints_.Pool<common::GameObjectComp>();
  const engine::scene::Transform* here =
      objects.Has(point) ? objects.Get(point).Transform.Get() : nullptr;
  const glm::vec3 from =
      here ? here->Position() : event.SenderMonoEntity->GetTransform().Position();
  const int chosen =
      ChooseNextPoint(waypoint, from, panics_->Has(walker), MonsterPosition(), Random());
  const engine::scene::Transform* next =
      waypoint.nextPoints[static_cast<std::size_t>(chosen)].Get();
  // The successor's object may be gone; the agent then keeps its previous target.
  if (!next) return;
  AgentComp& agent = agents_->Get(walker);
  agent.targetPoint = next->Position();
  agent.hasTarget = true;
}

void WayPointSystem::SendToClosest() {
  auto& agents = seekers_.Pool<AgentComp>();
  auto& bodies = seekers_.Pool<common::GameObjectComp>();
  auto& seeks = seekers_.Pool<NeedsClosestWayPoint>();
  auto& points = waypoints_.Pool<common::GameObjectComp>();
  for (int entity : seekers_) {
    const engine::scene::Transform* body = bodies.Get(entity).Transform.Get();
    if (body) {
      const glm::vec3 at = body->Position();
      AgentComp& agent = agents.Get(entity);
      float best = 0.0f;
      bool found = false;
      for (int point : waypoints_) {
        const engine::scene::Transform* t = points.Get(point).Transform.Get();
        if (!t) continue;
        const glm::vec3 d = t->Position() - at;
        const float distanceSqr = glm::dot(d, d);
        // Squared distances order the same as real ones and save the root. On a tie the earlier
        // waypoint stays.
        if (found && distanceSqr >= best) continue;
        best = distanceSqr;
        found = true;
        agent.targetPoint = t->Position();
        agent.hasTarget = true;
      }
    }
    // The request is used up even when no waypoint was found, leaving the old target in place.
    seeks.Del(entity);
  }
}

}  // namespace tarnwell::core::ecs::movement
