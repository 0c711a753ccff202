#pragma once

#include "engine/scene/object.h"

namespace tarnwell::core::ecs::spawn {

class SpawnerData;

// A human that is never despawned by distance nor cleared from an area.
struct KeepLoadedComp {};

// A spawner point of pedestrians, made an entity by its link.
struct SpawnerComp {
  engine::scene::Ref<spawn::SpawnerData> SpawnerData;
};

}  // namespace tarnwell::core::ecs::spawn
