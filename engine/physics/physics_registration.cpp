/*
 * Binds physics component classes to the type names that scene and prefab files use, so each
 * string here is part of the file format and renaming one cuts off files already saved with it.
 */
#include "engine/physics/physics_registration.h"

#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/serial/type_registry.h"

namespace engine::physics {

void RegisterPhysicsTypes(serial::TypeRegistry& registry) {
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<MeshCollider>("MeshCollider");
  registry.Register<FixedJoint>("FixedJoint");
  registry.Register<CharacterJoint>("CharacterJoint");
}

}  // namespace engine::physics
