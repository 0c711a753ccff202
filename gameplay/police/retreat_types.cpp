/*
 * Gives the retreat settings their JSON form, registers their link by name, and keeps a template
 * without points from adding the component.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/serial/config_asset.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/police/retreat_links.h"

namespace tarnwell::core::ecs::enemies {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RetreatToComp, nextPoints, index, distanceThreshold)

void RetreatToLink::Make(engine::ecs::EcsWorld& world, int entityId) {
  if (Value.nextPoints.empty()) {
    engine::scene::LogError("RetreatToLink on '" + GetGameObject().Name() +
                            "': RetreatToComp.nextPoints is empty; the enemy will not retreat");
    // Returning before the base call leaves the entity without RetreatToComp, which both filters
    // of RetreatSystem require.
    return;
  }
  MonoLink::Make(world, entityId);
}

void RegisterRetreatTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<RetreatToLink>("RetreatToLink");
}

}  // namespace tarnwell::core::ecs::enemies
