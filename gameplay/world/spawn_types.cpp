/*
 * Gives the spawner structs their JSON conversions and registers the spawner link by name.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/world/spawn_links.h"

namespace tarnwell::core::ecs::spawn {

// With these defaults a missing key keeps the default-constructed value, so an entry without
// Weight gets 0.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PrefabData, Prefab, Weight)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SpawnerData, Prefabs, NpcCountLimit)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SpawnerComp, SpawnerData)

void RegisterSpawnTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<SpawnerLink>("SpawnerLink");
}

}  // namespace tarnwell::core::ecs::spawn
