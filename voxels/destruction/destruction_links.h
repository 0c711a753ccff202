/*
 * Gives each destruction component a link class of its own, so that it can be registered under a
 * name and attached to scene objects. The classes add nothing to MonoLink.
 */
#pragma once

#include "core/mono_links/mono_link.h"
#include "voxels/destruction/destruction_components.h"
#include "voxels/destruction/fracture_components.h"
#include "voxels/destruction/spawn_components.h"

namespace engine::serial {
// Only a reference is needed here; code that calls Register must include the full type.
class TypeRegistry;
}

namespace tarnwell::core::ecs::destruction {

// A new link class also needs its own line in RegisterDestructionTypes.
class DestructibleLink final : public mono_links::MonoLink<DestructibleComp> {};
class DestructionObjectLink final : public mono_links::MonoLink<DestructionObjectComp> {};
class FractureLink final : public mono_links::MonoLink<FractureComp> {};
class FractureDestructorLink final : public mono_links::MonoLink<FractureDestructorComp> {};
class IgnoreFractureCollisionLink final : public mono_links::MonoLink<IgnoreFractureCollisionComp> {
};
class SpawnOnDestructionLink final : public mono_links::MonoLink<SpawnOnDestructionComp> {};
class SpawnOnTriggerLink final : public mono_links::MonoLink<SpawnOnTriggerComp> {};
class PhysicsTriggerLink final : public mono_links::MonoLink<PhysicsTriggerComp> {};

// Registers the scene links of destructibles, fracture objects, spawns and wake-up zones.
void RegisterDestructionTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core::ecs::destruction
