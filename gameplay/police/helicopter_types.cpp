/*
 * Lets scene data describe helicopters, by registering their two links by name and mapping
 * FireAbleComp to JSON.
 */
#include <nlohmann/json.hpp>

#include "engine/camera/impulse.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/serial/config_asset.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/police/helicopter_links.h"

namespace tarnwell::core::ecs::helicopter {

// The member names are the JSON keys, so renaming a member changes the data format; a missing key
// leaves that member at its default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FireAbleComp, Smoke, Fire, Explosion, ImpulseSource,
                                                BodyMeshRenderers)

void RegisterHelicopterTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<HelicopterLink>("HelicopterLink");
  registry.Register<FireAbleLink>("FireAbleLink");
}

}  // namespace tarnwell::core::ecs::helicopter
