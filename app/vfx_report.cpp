/*
 * Reports visual effects from two sources: counters held by the level's systems, and a particle
 * peak sampled every frame. The counters are read when SummaryLine is called, from the runners
 * present then, so it has to be called while the level's systems still exist. The peak is kept by
 * a hook and covers all frames since construction.
 */
#include "app/vfx_report.h"

#include <algorithm>

#include "core/runner/ecs_systems_runner.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/player_loop.h"
#include "engine/scene/world.h"
#include "gameplay/vfx/damage_effect_system.h"
#include "gameplay/vfx/dead_car_vfx_system.h"
#include "gameplay/vfx/player_vfx_system.h"
#include "gameplay/vfx/weapon_vfx_system.h"
#include "voxels/destruction/apply_destruction_system.h"

namespace tarnwell::app {

namespace {

// Starts at zero for every summary, so asking twice does not double the figures.
struct VfxCounts {
  long long bursts = 0, particles = 0, instances = 0, flashes = 0, hits = 0, levelUps = 0,
            weapons = 0, deadCars = 0;
};

// Recognises a system by its runtime type and adds its totals; other systems are ignored. A new
// effect system needs a branch here to show up in the report.
void Count(const engine::ecs::IEcsSystem& system, VfxCounts& counts) {
  using namespace tarnwell::core::ecs;
  if (const auto* d = dynamic_cast<const destruction::ApplyDestructionSystem*>(&system)) {
    counts.bursts += d->DebrisPlays();
    counts.particles += d->DebrisParticles();
    counts.instances += d->DebrisInstances();
  } else if (const auto* e = dynamic_cast<const vfx::DamageEffectSystem*>(&system)) {
    counts.flashes += e->Flashes();
    counts.hits += e->Bursts();
  } else if (const auto* p = dynamic_cast<const vfx::PlayerVfxSystem*>(&system)) {
    counts.levelUps += p->LevelUps();
  } else if (const auto* w = dynamic_cast<const vfx::weapon_vfx::WeaponVfxSystem*>(&system)) {
    counts.weapons += w->Played();
  } else if (const auto* c = dynamic_cast<const vfx::DeadCarVfxSystem*>(&system)) {
    counts.deadCars += c->Exploded();
  }
}

}  // namespace

struct VfxReport::Impl {
  // Order within the Animation phase: hooks with lower numbers run first. Lowering it could sample
  // before the particle update and miss what was emitted in the frame.
  static constexpr int kAfterParticles = 1000;
  explicit Impl(engine::scene::World& w) : world(w) {
    // After the frame's particles have moved, emitted and died.
    hook = w.Loop().Add(
        engine::scene::Phase::Animation, "VfxReport",
        [this] {
          // Particles that appear and die between two samples are not seen. Samples of 200, 550
          // and 300 leave 550.
          mostAlive = std::max(mostAlive, engine::fx::ParticleSystem::LiveParticles(world));
        },
        kAfterParticles);
  }
  engine::scene::World& world;
  engine::scene::PhaseRegistration hook;
  long long mostAlive = 0;
};

VfxReport::VfxReport(engine::scene::World& world) : impl_(std::make_unique<Impl>(world)) {}
VfxReport::~VfxReport() = default;

std::string VfxReport::SummaryLine() const {
  VfxCounts c;
  for (const auto& runner : impl_->world.FindObjectsOfType<core::ecs::EcsSystemsRunner>()) {
    const engine::ecs::EcsSystems* systems = runner->UpdateSystems();
    // A runner without update systems is skipped; if none has any, all counters print as 0 while
    // the peak keeps its value.
    if (!systems) continue;
    for (const auto& system : systems->GetAllSystems()) Count(*system, c);
  }
  auto n = [](long long v) { return std::to_string(v); };
  return "tarnwell: vfx: debris bursts " + n(c.bursts) + ", debris particles " + n(c.particles) +
         ", debris instances " + n(c.instances) + ", most particles alive " + n(impl_->mostAlive) +
         ", flashes " + n(c.flashes) + ", hit bursts " + n(c.hits) + ", level-up effects " +
         n(c.levelUps) + ", weapon effects " + n(c.weapons) + ", dead cars " + n(c.deadCars);
}

}  // namespace tarnwell::app
