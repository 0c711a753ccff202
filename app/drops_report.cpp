/*
 * Builds two summary lines by walking the update systems of the runners found in the world and
 * reading counters those systems kept. It stores nothing itself, so the lines must be asked for
 * while the runners still exist. Interaction points are the exception: they are counted from the
 * live ECS world at the time of the call.
 */
#include "app/drops_report.h"

#include <functional>

#include "app/game_world.h"
#include "core/config/game_config.h"
#include "core/event_bus/event_bus.h"
#include "core/runner/ecs_systems_runner.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/world.h"
#include "gameplay/items/collect_item_system.h"
#include "gameplay/items/drop_systems.h"
#include "gameplay/items/items_service.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/vfx/number_systems.h"
#include "gameplay/world/interaction_system.h"

namespace tarnwell::app {

namespace {

using namespace tarnwell::core::ecs;

void ForEachSystem(engine::scene::World& world,
                   const std::function<void(const engine::ecs::IEcsSystem&)>& visit) {
  for (const auto& runner : world.FindObjectsOfType<core::ecs::EcsSystemsRunner>()) {
    // A runner may have no update systems to give; it is passed over, and the others still count.
    const engine::ecs::EcsSystems* systems = runner->UpdateSystems();
    if (!systems) continue;
    for (const auto& system : systems->GetAllSystems()) visit(*system);
  }
}

// Counts the entities that carry all the listed components at once. With no live game world the
// answer is 0, so a zero can mean either no matches or no world.
template <class... Inc>
int CountNow() {
  engine::ecs::EcsWorld* ecs = LiveGameWorld();
  if (!ecs) return 0;
  return ecs->Filter<engine::ecs::Inc<Inc...>>().GetEntitiesCount();
}

}  // namespace

std::string DropsSummaryLine(engine::scene::World& world) {
  long long rolled = 0, spawned = 0, collected = 0, expired = 0, money = 0, numbers = 0;
  ForEachSystem(world, [&](const engine::ecs::IEcsSystem& system) {
    // The systems are held by their common interface, so the concrete type is found by trying each
    // cast in turn; other systems fall through and add nothing. Totals are summed because several
    // runners may hold the same kind: 3 rolled in one and 4 in another print as 7.
    if (const auto* dead = dynamic_cast<const items::DeadDropSystem*>(&system)) {
      rolled += dead->Rolled();
    } else if (const auto* spawn = dynamic_cast<const items::DropItemSpawnSystem*>(&system)) {
      spawned += spawn->Spawned();
    } else if (const auto* collect = dynamic_cast<const items::CollectItemSystem*>(&system)) {
      collected += collect->Collected();
      // One system supplies two figures: the items collected and the money they brought.
      money += collect->MoneyCollected();
    } else if (const auto* gone = dynamic_cast<const items::DropDisappearSystem*>(&system)) {
      expired += gone->Expired();
    } else if (const auto* shown = dynamic_cast<const vfx::CollectItemNumbersSystem*>(&system)) {
      numbers += shown->Shown();
    }
  });
  return "tarnwell: drops: rolled " + std::to_string(rolled) + ", spawned " +
         std::to_string(spawned) + ", collected " + std::to_string(collected) + ", expired " +
         std::to_string(expired) + ", money from drops " + std::to_string(money) +
         ", numbers shown " + std::to_string(numbers);
}

std::string InteractionsSummaryLine(engine::scene::World& world) {
  interactions::InteractionSystem::Counts counts;
  ForEachSystem(world, [&](const engine::ecs::IEcsSystem& system) {
    if (const auto* points = dynamic_cast<const interactions::InteractionSystem*>(&system)) {
      counts.Indicators += points->GetCounts().Indicators;
      counts.PanelsShown += points->GetCounts().PanelsShown;
      counts.PanelsRemoved += points->GetCounts().PanelsRemoved;
    }
  });
  using namespace interactions;
  // Usable and locked are separate filters over the same points, not shares that must add up. With
  // 10 points, 4 usable and 3 locked, the remaining 3 carry neither component, provided that no
  // point carries both.
  return "tarnwell: interactions: points " + std::to_string(CountNow<InteractionObjectComp>()) +
         ", usable " + std::to_string(CountNow<InteractionObjectComp, CanInteractObjectComp>()) +
         ", locked " + std::to_string(CountNow<InteractionObjectComp, BlockedByPlayerLevelComp>()) +
         ", indicators " + std::to_string(counts.Indicators) + ", panels shown " +
         std::to_string(counts.PanelsShown) + ", panels removed " +
         std::to_string(counts.PanelsRemoved);
}

}  // namespace tarnwell::app
