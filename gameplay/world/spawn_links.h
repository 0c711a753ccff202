#pragma once

#include "core/mono_links/mono_link.h"
#include "gameplay/world/spawn_components.h"

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::core::ecs::spawn {

class SpawnerLink final : public mono_links::MonoLink<SpawnerComp> {};

// Registers the spawner link for scenes and prefabs.
void RegisterSpawnTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core::ecs::spawn
