/*
 * Registers the types by which scenes and prefabs attach shared records, plus the factory. Each
 * string is the "type" written in the data, as in "HumanLink", so it must stay in step with
 * existing scenes.
 */
#include "core/common/common_types.h"

#include "core/common/common_components_json.h"
#include "core/common/common_links.h"
#include "core/common/prefab_factory.h"
#include "engine/serial/type_registry.h"

namespace tarnwell::core::ecs::common {

void RegisterCommonTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<HumanLink>("HumanLink");
  registry.Register<ReferenceIdLink>("ReferenceIdLink");
  registry.Register<parent::ConnectParentLink>("ConnectParentLink");
  registry.Register<parent::DieIfParentDeadLink>("DieIfParentDeadLink");
  registry.Register<cleanup::RemoveMeshCollidersLink>("RemoveMeshCollidersLink");
  registry.Register<lifetime::LifetimeLink>("LifetimeLink");
  registry.Register<PrefabFactory>("PrefabFactory");
}

}  // namespace tarnwell::core::ecs::common
