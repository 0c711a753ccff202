#pragma once

#include <string>

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// "tarnwell: drops: rolled R, spawned S, collected C, expired X, money from drops M, numbers
// shown N", counted over the run by the level's systems.
std::string DropsSummaryLine(engine::scene::World& world);
// "tarnwell: interactions: points P, usable U, locked K, indicators I, panels shown S, panels
// removed D": the points as they stand at the end, the rest counted over the run.
std::string InteractionsSummaryLine(engine::scene::World& world);

}  // namespace tarnwell::app
