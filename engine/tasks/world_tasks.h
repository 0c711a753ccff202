#pragma once

#include "engine/scene/player_loop.h"
#include "engine/tasks/scheduler.h"

namespace engine::scene {
class World;
}

namespace engine::tasks {

// Ticks `scheduler` once per frame of `world`, after Update and before LateUpdate, with the
// frame's scaled and unscaled delta. The hook stays while the registration lives.
[[nodiscard]] scene::PhaseRegistration AttachScheduler(scene::World& world,
                                                       Scheduler& scheduler = Scheduler::Main());

}  // namespace engine::tasks
