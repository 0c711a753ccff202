/*
 * Ties the ground check and penetration components to scene data in two steps: the macros generate
 * the JSON conversions of the component structs, and the function registers the link classes by
 * name.
 */
#include "gameplay/physics/ground_penetration_types.h"

#include <nlohmann/json.hpp>

#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/physics/ground_check.h"
#include "gameplay/physics/penetration.h"

namespace tarnwell::core::ecs::physics {

// Member names double as the JSON keys, so renaming one cuts it off from saved data. An absent key
// takes the default-constructed value instead of throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GroundCheckComp, RayLength, GroundMask, IsGrounded,
                                                LastFallSpeed, FallStopTimer)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PenetrationColliderComp, Collider, OverrideGlobal,
                                                MaxImpulse, Friction)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PenetrationRigidbodyComp, Rigidbody)

void RegisterGroundAndPenetrationTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<GroundCheckLink>("GroundCheckLink");
  registry.Register<PenetrationColliderLink>("PenetrationColliderLink");
  registry.Register<PenetrationRigidbodyLink>("PenetrationRigidbodyLink");
}

}  // namespace tarnwell::core::ecs::physics
