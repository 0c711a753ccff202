/*
 * Samples the position and movement target of each living person in LateUpdate and compares them
 * with the sample kept for that entity from before. The differences add up to the ground distance
 * walked and the number of waypoints reached. The head count and the number walking are not
 * accumulated; SummaryLine takes them from the live world when called.
 */
#include "app/people_report.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include <glm/geometric.hpp>

#include "app/game_world.h"
#include "core/common/common_components.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/movement/waypoint_components.h"

namespace tarnwell::app {

namespace {

using namespace tarnwell::core::ecs;

// A step longer than this in one frame is a warp or a respawn, not walking.
constexpr float kMaxStep = 2.0f;

// Live humans other than the player, with a body.
auto People(engine::ecs::EcsWorld& ecs) {
  return ecs.Filter<engine::ecs::Inc<common::HumanComp, common::GameObjectComp>,
                    engine::ecs::Exc<player::PlayerComp, death::DeadComp>>();
}

}  // namespace

PeopleReport::PeopleReport(engine::scene::World& world) {
  watch_ = world.Loop().Add(engine::scene::Phase::LateUpdate, "people report", [this] { Watch(); });
}

void PeopleReport::Watch() {
  engine::ecs::EcsWorld* ecs = LiveGameWorld();
  if (!ecs) return;
  // Gathered afresh each frame, so the comparison below uses where the waypoints are now.
  std::vector<glm::vec3> waypoints;
  auto points = ecs->Filter<engine::ecs::Inc<movement::WayPointComp, common::GameObjectComp>>();
  for (int w : points) {
    if (const auto* t = points.Pool<common::GameObjectComp>().Get(w).Transform.Get()) {
      waypoints.push_back(t->Position());
    }
  }
  auto people = People(*ecs);
  auto& agents = ecs->GetPool<movement::AgentComp>();
  for (int e : people) {
    const auto* t = people.Pool<common::GameObjectComp>().Get(e).Transform.Get();
    if (!t) continue;
    const glm::vec3 at = t->Position();
    // Someone without an agent gets their own position as target, which keeps the target defined.
    const glm::vec3 target = agents.Has(e) ? agents.Get(e).targetPoint : at;
    // The first sight of an entity only stores a starting sample, as there is nothing yet to
    // compare it with.
    auto [it, fresh] = seen_.try_emplace(e, Seen{at, target});
    if (fresh) continue;
    Seen& seen = it->second;
    // Height is ignored: a move of 0.03 in x, 5 in y and 0.04 in z counts as 0.05.
    const float step = glm::length(glm::vec2(at.x - seen.position.x, at.z - seen.position.z));
    if (step < kMaxStep) walked_ += step;
    if (target != seen.target) {
      for (const glm::vec3& w : waypoints) {
        // Positions are matched within a millimetre-sized tolerance rather than exactly. A new
        // target away from all waypoints adds nothing, and the break keeps two waypoints on one
        // spot from counting twice.
        if (glm::distance(w, target) < 1e-3f) {
          ++reached_;
          break;
        }
      }
    }
    // Stored after a long jump too, so the next step is measured from the new place.
    seen = {at, target};
  }
}

std::string PeopleReport::SummaryLine() const {
  int count = 0, walking = 0;
  if (engine::ecs::EcsWorld* ecs = LiveGameWorld()) {
    auto people = People(*ecs);
    auto& agents = ecs->GetPool<movement::AgentComp>();
    auto& blocked = ecs->GetPool<movement::BlockMovementComp>();
    for (int e : people) {
      ++count;
      // People who have no agent or are blocked stay in the head count but are not walking.
      if (!agents.Has(e) || blocked.Has(e)) continue;
      const movement::AgentComp& a = agents.Get(e);
      walking += a.hasTarget && !a.isStopped ? 1 : 0;
    }
  }
  char buf[160];
  std::snprintf(buf, sizeof buf,
                "tarnwell: people: %d, walking %d, waypoints reached %d, walked %.0f m", count,
                walking, reached_, walked_);
  return buf;
}

}  // namespace tarnwell::app
