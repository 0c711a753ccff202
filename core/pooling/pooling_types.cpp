/*
 * Binds three poolable component types to the names the registry knows them by; the names are
 * literals, so renaming a class does not change its registered name.
 */
#include "core/pooling/pooling_types.h"

#include "core/pooling/poolable_behaviour.h"
#include "core/pooling/poolable_object_spawner.h"
#include "core/pooling/poolable_particles.h"
#include "engine/serial/type_registry.h"

namespace tarnwell::pooling {

void RegisterPoolingTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<PoolableBehaviour>("PoolableBehaviour");
  registry.Register<PoolableObjectSpawner>("PoolableObjectSpawner");
  registry.Register<PoolableParticles>("PoolableParticles");
}

}  // namespace tarnwell::pooling
