/*
 * Makes the physics bridge's types loadable: the macros generate the JSON conversions of the two
 * component structs, and the function gives the links and checkers the names they are registered
 * under.
 */
#include "core/physics/physics_types.h"

#include <nlohmann/json.hpp>

#include "core/physics/physics_checkers.h"
#include "core/physics/physics_components.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"

namespace tarnwell::core::ecs::physics {
// The macro stands in the struct's own namespace so that nlohmann finds the functions by
// argument-dependent lookup. A key absent from the JSON leaves the member at its default, here an
// empty reference.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RigidbodyComp, Rigidbody)
}
namespace tarnwell::core::ecs::physics::components {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ColliderComp, Collider)
}

namespace tarnwell::core::ecs::physics {

// Names carry no namespace, so ColliderLink and the checkers are registered without their
// components or checkers prefix.
void RegisterPhysicsBridgeTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<RigidbodyLink>("RigidbodyLink");
  registry.Register<components::ColliderLink>("ColliderLink");
  registry.Register<checkers::OnTriggerEnterChecker>("OnTriggerEnterChecker");
  registry.Register<checkers::OnTriggerStayChecker>("OnTriggerStayChecker");
  registry.Register<checkers::OnTriggerExitChecker>("OnTriggerExitChecker");
  registry.Register<checkers::OnCollisionEnterChecker>("OnCollisionEnterChecker");
  registry.Register<checkers::OnCollisionStayChecker>("OnCollisionStayChecker");
  registry.Register<checkers::OnCollisionExitChecker>("OnCollisionExitChecker");
  registry.Register<checkers::VisibleChecker>("VisibleChecker");
}

}  // namespace tarnwell::core::ecs::physics
