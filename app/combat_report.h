#pragma once

#include <string>

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// What the level's combat did: "tarnwell: combat: shots N, hits N, deaths N, ragdolls N,
// explosions N" (bullets fired, damage requests applied, deaths, ragdoll activations,
// explosions resolved), counted by the running level's systems.
std::string CombatSummaryLine(engine::scene::World& world);

}  // namespace tarnwell::app
