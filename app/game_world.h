#pragma once

#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"

namespace tarnwell::app {

// The game's entity world while a level runs it; none before the boot registers it or once it
// has been torn down.
inline engine::ecs::EcsWorld* LiveGameWorld() {
  engine::ecs::EcsWorld* ecs = nullptr;
  core::ServiceLocator::TryGet(ecs);
  return ecs && ecs->IsAlive() ? ecs : nullptr;
}

}  // namespace tarnwell::app
