/*
 * Sums what a world's cullers and water components report about themselves into two fixed
 * sentences; both functions walk the components they find once and keep nothing between calls, so
 * a world without them yields zeros rather than an empty string.
 */
#include "app/world_report.h"

#include "engine/fx/culling_group.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/world.h"
#include "gameplay/physics/float_body.h"
#include "gameplay/physics/water_buoyancy.h"
#include "gameplay/world/car_culling.h"
#include "gameplay/world/particle_system_culling.h"

namespace tarnwell::app {

std::string CullingSummaryLine(engine::scene::World& world) {
  const auto& groups = engine::fx::CullingGroupRegistry::For(world);
  int frozen = 0, paused = 0;
  for (const auto& car : world.FindObjectsOfType<culling::CarCulling>()) frozen += car->Frozen();
  for (const auto& effect : world.FindObjectsOfType<culling::ParticleSystemCulling>()) {
    // The && gives 0 or 1, so an effect without a target counts as not paused instead of being
    // dereferenced.
    paused += effect->Target() && effect->Target()->IsPaused();
  }
  return "tarnwell: culling: groups " + std::to_string(groups.GroupCount()) + ", visible " +
         std::to_string(groups.VisibleGroupCount()) + ", cars frozen " + std::to_string(frozen) +
         ", effects paused " + std::to_string(paused);
}

std::string WaterSummaryLine(const engine::scene::World& world) {
  int under = 0, splashes = 0;
  for (const auto& body : world.FindObjectsOfType<water::FloatBody>()) {
    // Adds floaters, not bodies: two bodies with 3 and 1 under water give 4.
    under += body->FloatersUnderWater;
  }
  for (const auto& volume : world.FindObjectsOfType<water::WaterBuoyancy>()) {
    splashes += volume->SplashCount();
  }
  return "tarnwell: water: floaters under water " + std::to_string(under) + ", splashes " +
         std::to_string(splashes);
}

}  // namespace tarnwell::app
