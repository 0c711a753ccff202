/*
 * Registers the two optimisation links under their stored names; VisibleComp has no link and so is
 * not set through one.
 */
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/world/optimisation_components.h"

namespace tarnwell::core::ecs::optimization {

void RegisterOptimisationTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<DisableByDistanceLink>("DisableByDistanceLink");
  registry.Register<OffSightTriggerLink>("OffSightTriggerLink");
}

}  // namespace tarnwell::core::ecs::optimization
