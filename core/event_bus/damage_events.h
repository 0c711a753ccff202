/*
 * One record per damage dealt; as replicants, several can live side by side.
 */
#pragma once

#include <cstdint>

#include "core/event_bus/event_markers.h"

namespace tarnwell::core::ecs::damage {

struct DamageEvent : IEventReplicant {
  std::int32_t dealerId = 0;
  std::int32_t takerId = 0;
  float damage = 0;
};

}  // namespace tarnwell::core::ecs::damage
