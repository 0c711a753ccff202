#pragma once

#include "core/mono_links/mono_link.h"
#include "gameplay/police/retreat_components.h"

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::core::ecs::enemies {

// Adds the retreat points of a template. Without points there is nowhere to retreat to: that is
// logged naming the object, and the enemy gets no retreat.
class RetreatToLink final : public mono_links::MonoLink<RetreatToComp> {
 public:
  void Make(engine::ecs::EcsWorld& world, int entityId) override;
};

// Registers the retreat's link with the scene reader.
void RegisterRetreatTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core::ecs::enemies
