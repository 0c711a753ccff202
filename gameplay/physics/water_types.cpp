/*
 * Binds each water component class to the string by which the registry knows it, so it has to run
 * before a scene using those names is read.
 */
#include "gameplay/physics/water_types.h"

#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/physics/float_body.h"
#include "gameplay/physics/water_buoyancy.h"

namespace tarnwell::water {

void RegisterWaterTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<WaterBuoyancy>("WaterBuoyancy");
  registry.Register<FloatBody>("FloatBody");
  registry.Register<RigidbodyCustomCenterOfMass>("RigidbodyCustomCenterOfMass");
}

}  // namespace tarnwell::water
