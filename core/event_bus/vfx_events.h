/*
 * A singleton event without fields: its presence is the whole message.
 */
#pragma once

#include "core/event_bus/event_markers.h"

namespace tarnwell::core::ecs::vfx {

struct PlayerPlayDamageEffectEvent : IEventSingleton {};

}  // namespace tarnwell::core::ecs::vfx
