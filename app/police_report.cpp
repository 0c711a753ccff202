/*
 * Each LateUpdate it makes sure it listens for the end of the game, counts police units not
 * present the frame before, and charges the monster's lost health to the police when a police unit
 * dealt the damage. Units and hits are found by comparing the live world with values kept from the
 * previous frame. SummaryLine only formats the running totals.
 */
#include "app/police_report.h"

#include <cstdio>
#include <vector>

#include "app/game_world.h"
#include "core/event_bus/bus_events.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/world.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/police/helicopter_components.h"
#include "gameplay/police/police_components.h"
#include "gameplay/vehicles/car_components.h"

namespace tarnwell::app {

namespace {

using namespace tarnwell::core::ecs;

}  // namespace

PoliceReport::PoliceReport(engine::scene::World& world) : world_(world) {
  watch_ = world.Loop().Add(engine::scene::Phase::LateUpdate, "police report", [this] { Watch(); });
}

void PoliceReport::Watch() {
  core::EventBus* bus = nullptr;
  // The bus may be registered after this object is made, so it is looked for every frame;
  // comparing pointers avoids subscribing to the same one again.
  if (core::ServiceLocator::TryGet(bus) && bus != bus_) {
    bus_ = bus;
    gameOver_ = bus->SubSingleton<core::ecs::events::GameOverEvent>(
        [this](const core::ecs::events::GameOverEvent& event) {
          // Wins are ignored, and only the first loss sets the time.
          if (!event.IsWin && !gameOverAt_) gameOverAt_ = world_.GetTime().TimeSinceStart();
        });
  }
  CountUnits();
  CountHits();
}

void PoliceReport::CountUnits() {
  engine::ecs::EcsWorld* ecs = LiveGameWorld();
  if (!ecs) {
    // Entity numbers seen in a world that is gone must not hide units of the next one.
    live_.clear();
    return;
  }
  auto units = ecs->Filter<engine::ecs::Inc<police::PoliceUnitComp>>();
  std::unordered_set<int> now;
  for (int entity : units) {
    now.insert(entity);
    if (live_.count(entity)) continue;
    // The car test comes first, then the helicopter; a unit with neither component counts as an
    // officer.
    if (ecs->GetPool<car::CarComp>().Has(entity)) {
      ++cars_;
    } else if (ecs->GetPool<helicopter::HelicopterComp>().Has(entity)) {
      ++helicopters_;
    } else {
      ++officers_;
    }
  }
  live_ = std::move(now);
}

void PoliceReport::CountHits() {
  engine::ecs::EcsWorld* ecs = LiveGameWorld();
  if (!ecs) return;
  auto players = ecs->Filter<engine::ecs::Inc<player::PlayerComp, health::HealthComp>>();
  int player = -1;
  if (!players.TryGetFirst(player)) return;
  const float health = players.Pool<health::HealthComp>().Get(player).Health;
  // A newly seen player entity only sets the starting health, so a change of entity is not taken
  // for damage.
  if (player != player_) {
    player_ = player;
    lastHealth_ = health;
    return;
  }
  const float lost = lastHealth_ - health;
  // Updated before the exits below, so losses from other causes are not charged later. If health
  // goes 100 to 90 by another dealer, then 90 to 85 by an officer, only 5 is added.
  lastHealth_ = health;
  if (!(lost > 0.0f)) return;
  auto& last = ecs->GetPool<damage::LastDamageComp>();
  if (!last.Has(player)) return;
  int dealer = -1;
  // The loss goes uncounted when the recorded dealer can no longer be resolved to an entity in
  // this world.
  if (!last.Get(player).DealerEntity.Unpack(*ecs, dealer)) return;
  if (!ecs->GetPool<police::PoliceUnitComp>().Has(dealer)) return;
  ++hits_;
  damage_ += lost;
}

std::string PoliceReport::SummaryLine() const {
  char damage[32];
  std::snprintf(damage, sizeof damage, "%.1f", damage_);
  std::string line = "tarnwell: police: spawned " + std::to_string(Spawned()) + " (officers " +
                     std::to_string(officers_) + ", cars " + std::to_string(cars_) +
                     ", helicopters " + std::to_string(helicopters_) + "), hits on the monster " +
                     std::to_string(hits_) + ", damage taken " + damage;
  if (!gameOverAt_) return line + ", game over: none";
  char at[32];
  std::snprintf(at, sizeof at, "%.1f", *gameOverAt_);
  return line + ", game over at " + at + " s";
}

}  // namespace tarnwell::app
