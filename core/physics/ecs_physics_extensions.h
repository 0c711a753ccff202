#pragma once

#include "core/mono_links/mono_entity_extensions.h"
#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_systems.h"

namespace tarnwell::core::ecs::physics {

// Validity tests of the contact and trigger events, and the clean-ups of the bridge's events.
struct EcsPhysicsExtensions {
  // Both entity components name live components whose entities are alive.
  static bool IsValid(const events::TriggerEventRecord& event) {
    return mono_links::IsValid(event.SenderMonoEntity) &&
           mono_links::IsValid(event.ColliderMonoEntity);
  }
  static bool IsValid(const events::CollisionEventRecord& event) {
    return mono_links::IsValid(event.SenderMonoEntity) &&
           mono_links::IsValid(event.ColliderMonoEntity);
  }

  // Adds one-frame clean-ups of the trigger enter, stay and exit and the collision enter and stay
  // events, in that order.
  static engine::ecs::EcsSystems& DelHerePhysics(engine::ecs::EcsSystems& systems) {
    return systems.OneFrame<events::OnTriggerEnterEvent>()
        .OneFrame<events::OnTriggerStayEvent>()
        .OneFrame<events::OnTriggerExitEvent>()
        .OneFrame<events::OnCollisionEnterEvent>()
        .OneFrame<events::OnCollisionStayEvent>();
  }
};

}  // namespace tarnwell::core::ecs::physics
