/*
 * Joins the four slices into one update list and holds the short physics list. Both are built on
 * first use and then shared by reference, so a runner that wants other entries changes its own
 * copy.
 */
#include "core/runner/runner_entries.h"

#include "core/physics/physics_events.h"
#include "core/runner/runner_entry_slices.h"
#include "gameplay/physics/ground_check.h"

namespace tarnwell::core::ecs {

using physics::events::OnTriggerStayEvent;
using slices::OneFrame;
using slices::System;

const std::vector<RunnerEntry>& UpdateGroupEntries() {
  static const std::vector<RunnerEntry> entries = [] {
    std::vector<RunnerEntry> all;
    // Slice order is frame order: ReadInputSystem, last in the arrival slice, runs right before
    // AiCarChaseSystem, first in the combat slice.
    for (auto slice : {slices::ArrivalEntries, slices::CombatEntries, slices::DestructionEntries,
                       slices::WorldEntries}) {
      const std::vector<RunnerEntry> part = slice();
      all.insert(all.end(), part.begin(), part.end());
    }
    return all;
  }();
  return entries;
}

const std::vector<RunnerEntry>& PhysicsGroupEntries() {
  // GroundCheckSystem comes before the clean-up, so it can still read stay events left since the
  // previous fixed step.
  static const std::vector<RunnerEntry> entries = {
      System<physics::GroundCheckSystem>("GroundCheckSystem"),
      OneFrame<OnTriggerStayEvent>("OneFrame<OnTriggerStayEvent>"),
  };
  return entries;
}

}  // namespace tarnwell::core::ecs
