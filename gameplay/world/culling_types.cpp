/*
 * Ties type names in scene files to the culling component classes and gives ParticleCullingComp
 * its JSON conversion.
 */
#include "gameplay/world/culling_types.h"

#include <nlohmann/json.hpp>

#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/world/car_culling.h"
#include "gameplay/world/particle_culling_system.h"
#include "gameplay/world/particle_system_culling.h"
#include "gameplay/world/shadow_caster_culling.h"

namespace tarnwell::core::ecs::culling {
// A missing key takes its value from a default-constructed ParticleCullingComp. The macro stands
// in the struct's own namespace because the library finds the conversion by argument-dependent
// lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ParticleCullingComp, cullingGroup)
}

namespace tarnwell::culling {

void RegisterCullingTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<CarCulling>("CarCulling");
  registry.Register<ParticleSystemCulling>("ParticleSystemCulling");
  registry.Register<ShadowCasterCulling>("ShadowCasterCulling");
  registry.Register<core::ecs::culling::ParticleCullingLink>("ParticleCullingLink");
}

}  // namespace tarnwell::culling
