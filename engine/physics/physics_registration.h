#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace engine::physics {

// Registers the scene component types of this area for scene and prefab files:
//   "Rigidbody"        mass, drag, angularDrag, maxAngularVelocity, useGravity, isKinematic,
//                      detectCollisions, constraints (bits), interpolation (0 none, 1 interpolate,
//                      2 extrapolate), solverIterations, automaticCenterOfMass, centerOfMass
//   "BoxCollider"      isTrigger, material, hasModifiableContacts, center, size
//   "SphereCollider"   ... center, radius
//   "CapsuleCollider"  ... center, radius, height, direction (0 x, 1 y, 2 z)
//   "MeshCollider"     ... convex (the mesh itself is handed over at run time)
//   "FixedJoint"       connectedBody ({"ref": id}), breakForce, breakTorque
// A material is {"dynamicFriction", "staticFriction", "bounciness", "frictionCombine",
// "bounceCombine"} with combine modes 0 average, 1 multiply, 2 minimum, 3 maximum.
void RegisterPhysicsTypes(serial::TypeRegistry& registry);

}  // namespace engine::physics
