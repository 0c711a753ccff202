#pragma once

#include "engine/scene/player_loop.h"
#include "engine/tasks/scheduler.h"

namespace engine::scene {
class World;
}

namespace engine::tasks {

// Ticks `scheduler` once per frame of `world`, after Update and before LateUpdate, with the
// frame's scaled and unscaled delta. The hook stays while the registration lives; when it goes
// (before its world does), every task still waiting is resumed as cancelled.
[[nodiscard]] scene::PhaseRegistration AttachScheduler(scene::World& world,
                                                       Scheduler& scheduler = Scheduler::Main());

}  // namespace engine::tasks
