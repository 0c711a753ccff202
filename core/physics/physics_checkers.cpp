/*
 * Turns the engine's trigger, collision and visibility callbacks into events of the ECS world.
 * Each contact callback goes through one of two shared templates, which look up the other
 * collider's entity component and pass both sides to the EcsPhysicsEvents function named as
 * template argument. The sender reference is passed on unchecked, so an event may name a dead
 * entity; the visibility callbacks instead test it before they register anything.
 */
#include "core/physics/physics_checkers.h"

#include "core/mono_links/collider_mono_entity.h"
#include "core/physics/ecs_physics_events.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"

namespace tarnwell::core::ecs::physics::checkers {

using engine::physics::Collider;
using engine::physics::Collision;
using engine::scene::GameObject;
using engine::scene::Ref;

namespace {

// The entity component that the collider's own object names (not its parents'), if any.
bool FindColliderMonoEntity(const Collider* collider, MonoEntityRef& found) {
  // The collision path passes collision.collider.Get(), which is null when that reference is
  // empty; such a contact counts as one without an entity.
  if (!collider) return false;
  auto named = collider->GetGameObject().GetComponent<mono_links::ColliderMonoEntity>();
  if (!named) return false;
  // The reference is copied as it stands, so a true result means only that the component exists;
  // found may still be empty or name a dead entity.
  found = named->MonoEntity;
  return true;
}

// Register is a compile-time argument, so enter, stay and exit share this body and differ only in
// the event they write.
template <auto Register>
void ForwardTrigger(engine::scene::Component& checker, const MonoEntityRef& sender,
                    Collider& other) {
  MonoEntityRef otherEntity;
  if (!FindColliderMonoEntity(&other, otherEntity)) return;
  // The sender comes from the checker's serialized field, while the object passed is the one the
  // checker sits on; the two need not be the same object.
  Register(sender, otherEntity, Ref<GameObject>(&checker.GetGameObject()), Ref<Collider>(&other));
}

template <auto Register>
void ForwardCollision(engine::scene::Component& checker, const MonoEntityRef& sender,
                      const Collision& collision) {
  MonoEntityRef otherEntity;
  if (!FindColliderMonoEntity(collision.collider.Get(), otherEntity)) return;
  Register(sender, otherEntity, Ref<GameObject>(&checker.GetGameObject()), collision);
}

}  // namespace

void OnTriggerEnterChecker::DeclareFields(engine::serial::Fields<OnTriggerEnterChecker>& f) {
  f.Add("monoEntity", &OnTriggerEnterChecker::monoEntity);
}
void OnTriggerEnterChecker::OnTriggerEnter(Collider& other) {
  ForwardTrigger<&EcsPhysicsEvents::RegisterTriggerEnterEvent>(*this, monoEntity, other);
}

void OnTriggerStayChecker::DeclareFields(engine::serial::Fields<OnTriggerStayChecker>& f) {
  f.Add("monoEntity", &OnTriggerStayChecker::monoEntity);
}
void OnTriggerStayChecker::OnTriggerStay(Collider& other) {
  ForwardTrigger<&EcsPhysicsEvents::RegisterTriggerStayEvent>(*this, monoEntity, other);
}

void OnTriggerExitChecker::DeclareFields(engine::serial::Fields<OnTriggerExitChecker>& f) {
  f.Add("monoEntity", &OnTriggerExitChecker::monoEntity);
}
void OnTriggerExitChecker::OnTriggerExit(Collider& other) {
  ForwardTrigger<&EcsPhysicsEvents::RegisterTriggerExitEvent>(*this, monoEntity, other);
}

void OnCollisionEnterChecker::DeclareFields(engine::serial::Fields<OnCollisionEnterChecker>& f) {
  // The enter and stay collision checkers use the key _monoEntity with its underscore, the other
  // checkers monoEntity; serialized data has to use the matching spelling.
  f.Add("_monoEntity", &OnCollisionEnterChecker::_monoEntity);
}
void OnCollisionEnterChecker::OnCollisionEnter(const Collision& collision) {
  ForwardCollision<&EcsPhysicsEvents::RegisterCollisionEnterEvent>(*this, _monoEntity, collision);
}

void OnCollisionStayChecker::DeclareFields(engine::serial::Fields<OnCollisionStayChecker>& f) {
  f.Add("_monoEntity", &OnCollisionStayChecker::_monoEntity);
}
void OnCollisionStayChecker::OnCollisionStay(const Collision& collision) {
  ForwardCollision<&EcsPhysicsEvents::RegisterCollisionStayEvent>(*this, _monoEntity, collision);
}

void OnCollisionExitChecker::DeclareFields(engine::serial::Fields<OnCollisionExitChecker>& f) {
  f.Add("monoEntity", &OnCollisionExitChecker::monoEntity);
}
void OnCollisionExitChecker::OnCollisionExit(const Collision& collision) {
  ForwardCollision<&EcsPhysicsEvents::RegisterCollisionExitEvent>(*this, monoEntity, collision);
}

void VisibleChecker::DeclareFields(engine::serial::Fields<VisibleChecker>& f) {
  f.Add("monoEntity", &VisibleChecker::monoEntity);
}
void VisibleChecker::OnBecameVisible() {
  // The event is a tag on the sender's own entity, so that entity must exist when it is written.
  // The empty test comes first because Alive is called through the reference.
  if (monoEntity && monoEntity->Alive()) EcsPhysicsEvents::RegisterBecameVisibleEvent(monoEntity);
}
void VisibleChecker::OnBecameInvisible() {
  if (monoEntity && monoEntity->Alive()) {
    EcsPhysicsEvents::RegisterBecameInvisibleEvent(monoEntity);
  }
}

}  // namespace tarnwell::core::ecs::physics::checkers
