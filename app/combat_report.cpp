/*
 * Sums the combat counters kept by the systems of the ECS runners found in the world and prints
 * them as one line. Nothing is stored between calls; the numbers come straight from the systems
 * each time.
 */
#include "app/combat_report.h"

#include "core/runner/ecs_systems_runner.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/world.h"
#include "gameplay/combat/attack_systems.h"
#include "gameplay/combat/damage_system.h"
#include "gameplay/combat/death_systems.h"
#include "gameplay/combat/explosion_system.h"
#include "gameplay/physics/activate_ragdoll_system.h"

namespace tarnwell::app {

namespace {

struct CombatCounts {
  long long shots = 0, hits = 0, deaths = 0, ragdolls = 0, explosions = 0;
};

// Recognises a system by its dynamic type and adds its counter to the matching total; other types
// are passed over. The branches exclude each other, so one system feeds at most one total.
void Count(const engine::ecs::IEcsSystem& system, CombatCounts& counts) {
  using namespace tarnwell::core::ecs;
  if (const auto* attack = dynamic_cast<const shoot::AttackSystem*>(&system)) {
    counts.shots += attack->Shots();
  } else if (const auto* damage = dynamic_cast<const damage::DamageSystem*>(&system)) {
    counts.hits += damage->Applied();
  } else if (const auto* die = dynamic_cast<const death::DieSystem*>(&system)) {
    counts.deaths += die->Deaths();
  } else if (const auto* explosion = dynamic_cast<const explosion::ExplosionSystem*>(&system)) {
    counts.explosions += explosion->Resolved();
  } else if (const auto* ragdoll = dynamic_cast<const rag_doll::ActivateRagDollSystem*>(&system)) {
    counts.ragdolls += ragdoll->Activations();
  }
}

}  // namespace

std::string CombatSummaryLine(engine::scene::World& world) {
  CombatCounts counts;
  for (const auto& runner : world.FindObjectsOfType<core::ecs::EcsSystemsRunner>()) {
    const engine::ecs::EcsSystems* systems = runner->UpdateSystems();
    // A runner may have no update systems, and then it adds nothing.
    if (!systems) continue;
    for (const auto& system : systems->GetAllSystems()) Count(*system, counts);
  }
  // With no matching systems the line is still complete, with zeros throughout.
  return "tarnwell: combat: shots " + std::to_string(counts.shots) + ", hits " +
         std::to_string(counts.hits) + ", deaths " + std::to_string(counts.deaths) + ", ragdolls " +
         std::to_string(counts.ragdolls) + ", explosions " + std::to_string(counts.explosions);
}

}  // namespace tarnwell::app
