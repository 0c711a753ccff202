/*
 * Singleton records about the gun and its ammo; the configuration is only pointed to, so a
 * declaration suffices.
 */
#pragma once

#include "core/event_bus/event_markers.h"

namespace tarnwell::core::configs {
struct GunConfig;
}

namespace tarnwell::core::ecs::guns {

struct GunDataUpdatedEvent : IEventSingleton {
  const configs::GunConfig* GunConfig = nullptr;
};
struct RefillAmmoEvent : IEventSingleton {
  bool RefillAll = false;
};

}  // namespace tarnwell::core::ecs::guns
