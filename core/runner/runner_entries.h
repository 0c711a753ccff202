#pragma once

#include <string_view>
#include <vector>

namespace engine::ecs {
class EcsSystems;
}

namespace tarnwell::core {
class EventBus;
}

namespace tarnwell::core::ecs {

// What an entry needs to add its systems: the group being built and the level's event bus.
struct RunnerBuild {
  engine::ecs::EcsSystems& Systems;
  EventBus& Bus;
};

// One place of a runner group: a system, a one-frame clean-up or an event-bus system.
struct RunnerEntry {
  std::string_view Name;
  void (*Add)(RunnerBuild& build);
};

// The update group in the game's frame order: what later systems see depends on it, and new
// systems go in at their own place.
const std::vector<RunnerEntry>& UpdateGroupEntries();
// The group run in every fixed step, before the physics step.
const std::vector<RunnerEntry>& PhysicsGroupEntries();

}  // namespace tarnwell::core::ecs
