#pragma once

#include <string_view>
#include <vector>

#include "core/runner/runner_entries.h"
#include "engine/ecs/ecs_systems.h"

// The update group is written in four slices, each in its own file, because making every system
// of the game in one file was the slowest compile of the build. `UpdateGroupEntries` joins them in
// this order.
namespace tarnwell::core::ecs::slices {

template <class S>
constexpr RunnerEntry System(std::string_view name) {
  return {name, [](RunnerBuild& build) { build.Systems.Add<S>(); }};
}

template <class C>
constexpr RunnerEntry OneFrame(std::string_view name) {
  return {name, [](RunnerBuild& build) { build.Systems.OneFrame<C>(); }};
}

// The player made, guns loaded; cars, police and the helicopter read their health; panic,
// districts, traffic and time applied; input read.
std::vector<RunnerEntry> ArrivalEntries();
// Driving, targets, aim and attack, spawning, ragdolls, death, animation and the monster's
// contacts.
std::vector<RunnerEntry> CombatEntries();
// Triggers, destruction and its critical damage, score and growth, waves, damage and fractures.
std::vector<RunnerEntry> DestructionEntries();
// Walking, effects, drops, unloading and culling, interactions, the tutorial, analytics, and the
// frame's events dispatched and cleared.
std::vector<RunnerEntry> WorldEntries();

}  // namespace tarnwell::core::ecs::slices
