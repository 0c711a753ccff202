#pragma once

#include "core/event_bus/event_markers.h"

namespace tarnwell::core::ecs::vulkrag {

struct ScoreChangedEvent : IEventSingleton {
  float Score = 0;  // after the change
  float Delta = 0;  // just added
};

}  // namespace tarnwell::core::ecs::vulkrag
