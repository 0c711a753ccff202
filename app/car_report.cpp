/*
 * Samples the live cars once a frame and adds up distance and patrol laps, which the summary line
 * later prints beside a fresh count of cars. Each sample is compared with the one stored for the
 * same entity, so only differences between two sightings are added. The totals cover the whole
 * run, while the car and AI counts describe the moment of the call.
 */
#include "app/car_report.h"

#include <cstdio>
#include <unordered_set>

#include <glm/geometric.hpp>

#include "app/game_world.h"
#include "core/common/common_components.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/traffic/traffic_component.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/movement/waypoint_components.h"
#include "gameplay/vehicles/ai_car_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/vehicles/in_car_comp.h"

namespace tarnwell::app {

namespace {

using namespace tarnwell::core::ecs;

// A step longer than this in one frame is a teleport or a respawn, not driving.
constexpr float kMaxStep = 5.0f;

auto Cars(engine::ecs::EcsWorld& ecs) {
  return ecs.Filter<engine::ecs::Inc<car::CarComp, common::GameObjectComp>,
                    engine::ecs::Exc<death::DeadComp>>();
}

// A car whose AI component is present but disabled counts as not AI driven.
bool AiDriven(engine::ecs::EcsWorld& ecs, int car) {
  auto& drivers = ecs.GetPool<car::ai::AiCarComp>();
  return drivers.Has(car) && !drivers.Get(car).Disable;
}

}  // namespace

CarReport::CarReport(engine::scene::World& world) : world_(world) {
  watch_ = world.Loop().Add(engine::scene::Phase::LateUpdate, "car report", [this] { Watch(); });
}

void CarReport::Watch() {
  engine::ecs::EcsWorld* ecs = LiveGameWorld();
  if (!ecs) return;
  // Gathered once per frame, so the loop below can look up a car's occupant without scanning them
  // all again.
  std::unordered_set<int> seated;
  for (int e : ecs->Filter<engine::ecs::Inc<car::InCarComp>>()) {
    seated.insert(ecs->GetPool<car::InCarComp>().Get(e).CarEntity);
  }
  const auto traffic = world_.FindObjectOfType<engine::traffic::TrafficComponent>(false);
  auto& patrols = ecs->GetPool<movement::patrol::PatrolComp>();
  auto cars = Cars(*ecs);
  for (int e : cars) {
    const common::GameObjectComp& object = cars.Pool<common::GameObjectComp>().Get(e);
    const auto* t = object.Transform.Get();
    if (!t) continue;
    const bool ai = AiDriven(*ecs, e);
    const int laps = ai && patrols.Has(e) ? patrols.Get(e).laps : 0;
    // The first sighting only stores a baseline: a car that appears with 3 laps done adds neither
    // those laps nor any distance.
    auto [it, fresh] = seen_.try_emplace(e, Seen{t->Position(), laps});
    if (fresh) continue;
    Seen& seen = it->second;
    const bool driven = ai || seated.contains(e) ||
                        (traffic && object.GameObject && traffic->Drives(*object.GameObject));
    const glm::vec3 at = t->Position();
    // Height is left out, so a car that only drops or bounces covers no distance.
    const float step = glm::length(glm::vec2(at.x - seen.position.x, at.z - seen.position.z));
    if (driven && step < kMaxStep) driven_ += step;
    // A count going from 2 to 3 adds 1; one that falls back to 0 adds nothing.
    if (laps > seen.laps) laps_ += laps - seen.laps;
    // Stored even for undriven cars and after a jump, so the next step is measured from here and
    // not from an old place.
    seen = {at, laps};
  }
}

std::string CarReport::SummaryLine() const {
  int count = 0, ai = 0;
  if (engine::ecs::EcsWorld* ecs = LiveGameWorld()) {
    // The traffic package's drivers count as AI drivers too.
    const auto traffic = world_.FindObjectOfType<engine::traffic::TrafficComponent>(false);
    auto cars = Cars(*ecs);
    for (int e : cars) {
      ++count;
      const auto& object = cars.Pool<common::GameObjectComp>().Get(e).GameObject;
      const bool byTraffic = traffic && object && traffic->Drives(*object);
      // A car with both an AI driver and a traffic driver counts once.
      ai += AiDriven(*ecs, e) || byTraffic ? 1 : 0;
    }
  }
  char buf[160];
  std::snprintf(buf, sizeof buf, "tarnwell: cars: %d, AI driven %d, patrol laps %d, driven %.0f m",
                count, ai, laps_, driven_);
  return buf;
}

}  // namespace tarnwell::app
