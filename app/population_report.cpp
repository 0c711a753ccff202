/*
 * Samples the population systems once per frame in LateUpdate and turns the samples into one
 * summary line. Running adds up the counters of the systems alive now; Watch stores that total as
 * the current level's and moves it to the ended total when the runner's id changes. Counts is
 * therefore the ended levels plus the current one. The first sample is taken in Watch, the last
 * when the summary is asked for.
 */
#include "app/population_report.h"

#include <algorithm>
#include <cstdio>

#include "app/game_world.h"
#include "app/window_autoplay.h"
#include "core/common/common_components.h"
#include "core/runner/ecs_systems_runner.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/world/disable_by_distance_system.h"
#include "gameplay/world/spawn_npc_system.h"
#include "gameplay/world/unload_system.h"

namespace tarnwell::app {

namespace {

using namespace tarnwell::core::ecs;

int LivingPeople(engine::ecs::EcsWorld& ecs) {
  return ecs
      .Filter<engine::ecs::Inc<common::HumanComp>,
              engine::ecs::Exc<player::PlayerComp, death::DeadComp>>()
      .GetEntitiesCount();
}

int ActiveCars(engine::ecs::EcsWorld& ecs) {
  auto cars = ecs.Filter<engine::ecs::Inc<car::CarComp, common::GameObjectComp>,
                         engine::ecs::Exc<death::DeadComp>>();
  int active = 0;
  for (int e : cars) {
    // The reference can be empty; such an entity counts as no active car.
    const auto* object = cars.Get<common::GameObjectComp>(e).GameObject.Get();
    active += object && object->ActiveInHierarchy() ? 1 : 0;
  }
  return active;
}

// Adds rather than assigns, so several systems or runners sum up. A system of none of these types
// adds nothing.
void Count(const engine::ecs::IEcsSystem& system, PopulationCounts& counts) {
  if (const auto* spawner = dynamic_cast<const spawn::SpawnNpcSystem*>(&system)) {
    counts.Spawned += spawner->Spawned();
    counts.NewObjects += spawner->NewObjects();
    counts.Despawned += spawner->Despawned();
  } else if (const auto* unload = dynamic_cast<const optimization::UnloadSystem*>(&system)) {
    counts.Unloaded += unload->Unloads;
  } else if (const auto* distance =
                 dynamic_cast<const optimization::DisableByDistanceSystem*>(&system)) {
    counts.SwitchedOff += distance->SwitchedOff;
  }
}

}  // namespace

PopulationCounts& PopulationCounts::operator+=(const PopulationCounts& other) {
  Spawned += other.Spawned;
  NewObjects += other.NewObjects;
  Despawned += other.Despawned;
  Unloaded += other.Unloaded;
  SwitchedOff += other.SwitchedOff;
  return *this;
}

// The division rounds down and the result is at least 1, because frames_ is already 1 at the first
// comparison: 900 expected frames sample at frame 300, while 0 or 2 sample at frame 1.
PopulationReport::PopulationReport(engine::scene::World& world, std::int64_t expectedFrames)
    : world_(world), sampleAt_(std::max<std::int64_t>(1, expectedFrames / 3)) {
  watch_ =
      world.Loop().Add(engine::scene::Phase::LateUpdate, "population report", [this] { Watch(); });
}

PopulationCounts PopulationReport::Running(int& runner) const {
  PopulationCounts counts;
  runner = 0;
  for (const auto& r : world_.FindObjectsOfType<core::ecs::EcsSystemsRunner>()) {
    const engine::ecs::EcsSystems* systems = r->UpdateSystems();
    if (!systems) continue;
    // With several runners the id is the last one's, though the counts cover all of them. It stays
    // 0 when no runner has update systems.
    runner = r->GetInstanceID();
    for (const auto& system : systems->GetAllSystems()) Count(*system, counts);
  }
  return counts;
}

void PopulationReport::Watch() {
  ++frames_;
  int runner = 0;
  const PopulationCounts running = Running(runner);
  // A level that ended took its systems along: keep what they counted.
  if (runner != runner_) {
    // The old total must be banked before current_ is overwritten below. If one level ended with
    // 40 spawns and the next has 5 so far, ended_ holds 40, current_ 5, and Counts gives 45.
    ended_ += current_;
    current_ = {};
    runner_ = runner;
  }
  // Without a runner current_ stays zero, so nothing is banked twice when the next level appears.
  if (runner) current_ = running;
  if (engine::ecs::EcsWorld* ecs = LiveGameWorld()) most_ = std::max(most_, LivingPeople(*ecs));
  // Matches once, as frames_ only grows; a run that ends earlier leaves first_ at zeros.
  if (frames_ == sampleAt_) first_ = Take();
}

PopulationReport::Sample PopulationReport::Take() const {
  Sample s;
  engine::ecs::EcsWorld* ecs = LiveGameWorld();
  s.entities = ecs ? ecs->GetEntitiesCount() : 0;
  s.objects = static_cast<long long>(SceneObjectsOutsidePools(world_));
  s.memory = ResidentMegabytes();
  return s;
}

PopulationCounts PopulationReport::Counts() const {
  PopulationCounts counts = ended_;
  counts += current_;
  return counts;
}

std::string PopulationReport::SummaryLine() const {
  int people = 0, cars = 0;
  if (engine::ecs::EcsWorld* ecs = LiveGameWorld()) {
    people = LivingPeople(*ecs);
    cars = ActiveCars(*ecs);
  }
  const PopulationCounts c = Counts();
  const Sample last = Take();
  char buf[320];
  std::snprintf(buf, sizeof buf,
                "tarnwell: population: people %d (most %d), cars %d, spawned %lld (new objects "
                "%lld), despawned %lld, unloaded %lld, switched off %lld; entities %lld/%lld, "
                "objects %lld/%lld, memory %.0f/%.0f MB",
                people, std::max(most_, people), cars, c.Spawned, c.NewObjects, c.Despawned,
                c.Unloaded, c.SwitchedOff, first_.entities, last.entities, first_.objects,
                last.objects, first_.memory, last.memory);
  return buf;
}

}  // namespace tarnwell::app
