#pragma once

#include "core/mono_links/mono_link.h"

namespace tarnwell::core::ecs::optimization {

// The object is switched off while it is far from the monster.
struct DisableByDistanceComp {};

// The entity's renderer is seen by a camera.
struct VisibleComp {};

// A trigger volume: dropped cars that leave it are unloaded.
struct OffSightTriggerComp {};

class DisableByDistanceLink final : public mono_links::MonoLink<DisableByDistanceComp> {};
class OffSightTriggerLink final : public mono_links::MonoLink<OffSightTriggerComp> {};

}  // namespace tarnwell::core::ecs::optimization

namespace engine::serial {
class TypeRegistry;
}
namespace tarnwell::core::ecs::optimization {
// Registers the links of the optimisation area with the scene reader.
void RegisterOptimisationTypes(engine::serial::TypeRegistry& registry);
}  // namespace tarnwell::core::ecs::optimization
