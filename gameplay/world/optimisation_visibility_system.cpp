/*
 * Turns became-visible and became-invisible events into the VisibleComp tag and into the physics
 * state of destructibles. Run settles the tag first, then walks the two destructible filters,
 * which ask for the event but not for the tag, so the tag does not decide which bodies are
 * switched.
 */
#include "gameplay/world/optimisation_visibility_system.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace tarnwell::core::ecs::optimization {

namespace {

void SetColliders(engine::scene::GameObject& object, bool enabled) {
  for (const auto& collider : object.GetComponentsInChildren<engine::physics::Collider>()) {
    collider->SetEnabled(enabled);
  }
}

}  // namespace

void VisibilitySystem::Run(engine::ecs::EcsSystems&) {
  auto& visible = world_->GetPool<VisibleComp>();
  // seen_ leaves out entities already tagged, so a repeated event does not add the component
  // twice.
  for (int entity : seen_) visible.Add(entity);
  for (int entity : unseen_) visible.Del(entity);

  auto& objects = seenDestructibles_.Pool<common::GameObjectComp>();
  auto& destructibles = seenDestructibles_.Pool<destruction::DestructibleComp>();
  for (int entity : seenDestructibles_) {
    if (const auto& go = objects.Get(entity).GameObject) {
      MakeInteractable(*go, destructibles.Get(entity));
    }
  }
  for (int entity : unseenDestructibles_) {
    if (const auto& go = objects.Get(entity).GameObject) MakeNotInteractable(*go);
  }
}

void VisibilitySystem::MakeInteractable(engine::scene::GameObject& object,
                                        const destruction::DestructibleComp& destructible) {
  const auto body = object.GetComponent<engine::physics::Rigidbody>();
  if (!body) return;
  SetColliders(object, true);
  // Other destructibles get their colliders back, but their bodies stay frozen.
  if (!destructible.PlayerInteractable) return;
  body->SetKinematic(false);
  body->SetConstraints(engine::physics::RigidbodyConstraints::FreezeRotation);
  // Sleeping keeps the newly dynamic body at rest until something disturbs it.
  body->Sleep();
}

void VisibilitySystem::MakeNotInteractable(engine::scene::GameObject& object) {
  const auto body = object.GetComponent<engine::physics::Rigidbody>();
  if (!body) return;
  // The body is frozen before its colliders go, so it cannot fall through the ground.
  body->SetKinematic(true);
  body->SetConstraints(engine::physics::RigidbodyConstraints::FreezeAll);
  body->Sleep();
  SetColliders(object, false);
}

}  // namespace tarnwell::core::ecs::optimization
