#pragma once

#include "core/mono_links/mono_entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

// Contact, trigger and visibility reports as one-frame event components of the game world. The
// entity-component references are not checked when an event is written; readers test them with
// EcsPhysicsExtensions::IsValid.
namespace tarnwell::core::ecs::physics::events {

// A trigger report: the checker's entity component, the entity component of the other
// collider, the checker's own object and the other collider.
struct TriggerEventRecord {
  engine::scene::Ref<mono_links::MonoEntity> SenderMonoEntity;
  engine::scene::Ref<mono_links::MonoEntity> ColliderMonoEntity;
  engine::scene::Ref<engine::scene::GameObject> SenderGameObject;
  engine::scene::Ref<engine::physics::Collider> Collider;
};
struct OnTriggerEnterEvent : TriggerEventRecord {};
struct OnTriggerStayEvent : TriggerEventRecord {};
struct OnTriggerExitEvent : TriggerEventRecord {};

// A collision report: the checker's entity component, the other collider's entity component and
// the engine's report with its contact points.
struct CollisionEventRecord {
  engine::scene::Ref<mono_links::MonoEntity> SenderMonoEntity;
  engine::scene::Ref<mono_links::MonoEntity> ColliderMonoEntity;
  engine::physics::Collision Collision;
};
struct OnCollisionEnterEvent : CollisionEventRecord {};
struct OnCollisionStayEvent : CollisionEventRecord {};
struct OnCollisionExitEvent : CollisionEventRecord {};

// Tags on the sender's own entity.
struct BecameVisibleEvent {};
struct BecameInvisibleEvent {};

}  // namespace tarnwell::core::ecs::physics::events
