#pragma once

#include <stdexcept>
#include <string>

#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"

namespace tarnwell::core::ecs::common {

// The frame's scaled time step for a system that counts time. The clock is injected
// (engine::scene::Time of the scene world); running without it is a set-up error.
inline float FrameDeltaTime(const engine::ecs::Custom<engine::scene::Time>& time,
                            const char* system) {
  if (!time) {
    throw std::logic_error(std::string(system) +
                           " needs the frame clock (engine::scene::Time) injected");
  }
  return time->DeltaTime();
}

}  // namespace tarnwell::core::ecs::common
