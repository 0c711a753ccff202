/*
 * Turns physics reports into components that systems can find by filtering the game world. The
 * public functions only pick an event type and pass their arguments to one of three shared
 * templates. Trigger and collision reports each get an entity of their own, while visibility
 * reports mark the sender's existing entity. All of them first ask Target for the world, so a
 * report outside a running level is dropped before any entity is made.
 */
#include "core/physics/ecs_physics_events.h"

#include "core/physics/physics_components.h"
#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_world.h"

namespace tarnwell::core::ecs::physics {

namespace {
// The world to write into, or null outside a level (or once the world is torn down).
engine::ecs::EcsWorld* Target() {
  // Read anew for each report rather than kept, because the static pointer changes as levels come
  // and go.
  engine::ecs::EcsWorld* world = EcsPhysicsEvents::EcsWorld;
  return world && world->IsAlive() ? world : nullptr;
}
}  // namespace

// Event must have the four fields assigned below. The template is private and defined in this
// source file, so its instantiations come from the wrappers further down; a new trigger event
// needs a wrapper here too.
template <class Event>
void EcsPhysicsEvents::RegisterTrigger(const MonoEntityRef& sender,
                                       const MonoEntityRef& colliderMonoEntity,
                                       const GameObjectRef& senderGameObject,
                                       const ColliderRef& collider) {
  engine::ecs::EcsWorld* world = Target();
  if (!world) return;
  // The fresh entity can't hold an Event yet, so Add needs no Has test. Two reports in one frame
  // make two entities, and neither overwrites the other.
  Event& event = world->GetPool<Event>().Add(world->NewEntity());
  event.SenderMonoEntity = sender;
  event.ColliderMonoEntity = colliderMonoEntity;
  event.SenderGameObject = senderGameObject;
  event.Collider = collider;
}

// Works like RegisterTrigger, but the event carries the collision record in place of the sender's
// object and the collider.
template <class Event>
void EcsPhysicsEvents::RegisterCollision(const MonoEntityRef& sender,
                                         const MonoEntityRef& colliderMonoEntity,
                                         const engine::physics::Collision& collision) {
  engine::ecs::EcsWorld* world = Target();
  if (!world) return;
  Event& event = world->GetPool<Event>().Add(world->NewEntity());
  event.SenderMonoEntity = sender;
  event.ColliderMonoEntity = colliderMonoEntity;
  event.Collision = collision;
}

// Here the event type says what changed, while the flag is the state that stays on the entity
// afterwards. Unlike the other two templates, this one needs a live sender: without a component or
// a matching entity there is nothing to mark, and the report is dropped.
template <class Event>
void EcsPhysicsEvents::RegisterVisibility(const MonoEntityRef& sender, bool visible) {
  engine::ecs::EcsWorld* world = Target();
  // Null when the sender's component is gone, hence the test before PackedEntity is called.
  const mono_links::MonoEntity* monoEntity = sender.Get();
  int entity = -1;
  // Only the entity the sender was made with; a released one is left alone.
  if (!world || !monoEntity || !monoEntity->PackedEntity().Unpack(world, entity)) return;
  auto& tags = world->GetPool<Event>();
  // A repeated report finds the tag already there and adds no second one. The opposite tag is not
  // removed: visible then invisible before the clean-up leaves both tags on the entity.
  if (!tags.Has(entity)) tags.Add(entity);
  // Created on the first report and overwritten by later ones, so the last report wins. After
  // visible then invisible, Visible is false even though both tags are present, so read the
  // current state from here and not from the tags.
  auto& visibility = world->GetPool<CameraVisibilityComp>();
  (visibility.Has(entity) ? visibility.Get(entity) : visibility.Add(entity)).Visible = visible;
}

void EcsPhysicsEvents::RegisterTriggerEnterEvent(const MonoEntityRef& sender,
                                                 const MonoEntityRef& colliderMonoEntity,
                                                 const GameObjectRef& senderGameObject,
                                                 const ColliderRef& collider) {
  RegisterTrigger<events::OnTriggerEnterEvent>(sender, colliderMonoEntity, senderGameObject,
                                               collider);
}
void EcsPhysicsEvents::RegisterTriggerStayEvent(const MonoEntityRef& sender,
                                                const MonoEntityRef& colliderMonoEntity,
                                                const GameObjectRef& senderGameObject,
                                                const ColliderRef& collider) {
  RegisterTrigger<events::OnTriggerStayEvent>(sender, colliderMonoEntity, senderGameObject,
                                              collider);
}
void EcsPhysicsEvents::RegisterTriggerExitEvent(const MonoEntityRef& sender,
                                                const MonoEntityRef& colliderMonoEntity,
                                                const GameObjectRef& senderGameObject,
                                                const ColliderRef& collider) {
  RegisterTrigger<events::OnTriggerExitEvent>(sender, colliderMonoEntity, senderGameObject,
                                              collider);
}
void EcsPhysicsEvents::RegisterCollisionEnterEvent(const MonoEntityRef& sender,
                                                   const MonoEntityRef& colliderMonoEntity,
                                                   const GameObjectRef&,
                                                   const engine::physics::Collision& collision) {
  RegisterCollision<events::OnCollisionEnterEvent>(sender, colliderMonoEntity, collision);
}
void EcsPhysicsEvents::RegisterCollisionStayEvent(const MonoEntityRef& sender,
                                                  const MonoEntityRef& colliderMonoEntity,
                                                  const GameObjectRef&,
                                                  const engine::physics::Collision& collision) {
  RegisterCollision<events::OnCollisionStayEvent>(sender, colliderMonoEntity, collision);
}
void EcsPhysicsEvents::RegisterCollisionExitEvent(const MonoEntityRef& sender,
                                                  const MonoEntityRef& colliderMonoEntity,
                                                  const GameObjectRef&,
                                                  const engine::physics::Collision& collision) {
  RegisterCollision<events::OnCollisionExitEvent>(sender, colliderMonoEntity, collision);
}
// The event type and the flag are chosen together here and in the next function; they must agree,
// or the tag would contradict the stored state.
void EcsPhysicsEvents::RegisterBecameVisibleEvent(const MonoEntityRef& sender) {
  RegisterVisibility<events::BecameVisibleEvent>(sender, true);
}
void EcsPhysicsEvents::RegisterBecameInvisibleEvent(const MonoEntityRef& sender) {
  RegisterVisibility<events::BecameInvisibleEvent>(sender, false);
}

}  // namespace tarnwell::core::ecs::physics
