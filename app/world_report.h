#pragma once

#include <string>

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// What the cullers did by the end of the run: "tarnwell: culling: groups G, visible V, cars frozen
// K, effects paused P" (visible: groups that see at least one sphere).
std::string CullingSummaryLine(engine::scene::World& world);
// "tarnwell: water: floaters under water F, splashes S".
std::string WaterSummaryLine(const engine::scene::World& world);

}  // namespace tarnwell::app
