/*
 * Ties the destruction components to scene data: the macros define how their fields are read from
 * and written to JSON, and RegisterDestructionTypes enters the link classes in the registry.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "voxels/destruction/destruction_links.h"
#include "voxels/engine/destruction/destructable_voxels.h"
#include "voxels/engine/fracture/voxels_fracture_object.h"

namespace tarnwell::core::ecs::destruction {

// The member names serve as the JSON keys, so renaming a field stops existing data from filling
// it. A missing key takes the value of a default-constructed component: {"Radius": 2} sets a
// FractureDestructorComp to 2, while {} leaves its default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DestructibleComp, DestructibleVoxels, SpawnPrefab,
                                                SpawnPrefabPos, PlayerInteractable, OverrideGlobal,
                                                ChangeLayerOnDestructionTime, Layer,
                                                DestroyOnDestructionTime, Spawned)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DestructionObjectComp, DestructibleVoxels)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FractureComp, FractureObject)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FractureDestructorComp, Radius)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SpawnOnDestructionComp, prefab, transform,
                                                threshold, spawned)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SpawnOnTriggerComp, prefab, spawned)

void RegisterDestructionTypes(engine::serial::TypeRegistry& registry) {
  // The name is a separate string, so renaming the C++ class does not change it.
  registry.Register<DestructibleLink>("DestructibleLink");
  registry.Register<DestructionObjectLink>("DestructionObjectLink");
  registry.Register<FractureLink>("FractureLink");
  registry.Register<FractureDestructorLink>("FractureDestructorLink");
  registry.Register<IgnoreFractureCollisionLink>("IgnoreFractureCollisionLink");
  registry.Register<SpawnOnDestructionLink>("SpawnOnDestructionLink");
  registry.Register<SpawnOnTriggerLink>("SpawnOnTriggerLink");
  registry.Register<PhysicsTriggerLink>("PhysicsTriggerLink");
}

}  // namespace tarnwell::core::ecs::destruction
