/*
 * Turns physics contacts between destructors and fracture objects into destruction requests, and
 * later restores damaged objects. Collision events are checked by HitRadius, stored by Cache as
 * one entity per contact, and reduced by Requests to at most one request per object. The recover
 * system works separately, counting down timers and restoring objects once the player is far
 * enough away.
 */
#include "voxels/destruction/fracture_collision_system.h"

#include <glm/geometric.hpp>
#include <optional>
#include <vector>

#include "core/common/frame_time.h"
#include "core/physics/ecs_physics_extensions.h"
#include "engine/scene/transform.h"
#include "voxels/engine/fracture/voxels_fracture_object.h"

namespace tarnwell::core::ecs::destruction {

// Returns 0 for every event that must not cause damage, so callers need only test for a positive
// radius. The sender has to be the destructor and the other side the fracture object.
float FractureCollisionSystem::HitRadius(const physics::events::CollisionEventRecord& event,
                                         bool firstContact) const {
  if (!physics::EcsPhysicsExtensions::IsValid(event) || event.Collision.ContactCount() == 0)
    return 0;
  const int sender = event.SenderMonoEntity->Entity();
  const int other = event.ColliderMonoEntity->Entity();
  if (!world_->IsEntityAlive(sender) || !world_->IsEntityAlive(other)) return 0;
  if (!destructors_->Has(sender) || !fractures_->Has(other)) return 0;
  // An ignored object refuses every first contact, but a lasting contact still counts when the
  // sender is a player.
  if (ignored_->Has(other) && (firstContact || !players_->Has(sender))) return 0;
  const float radius = destructors_->Get(sender).Radius;
  return radius > 0 ? radius : 0;
}

void FractureCollisionSystem::Cache(const physics::events::CollisionEventRecord& event,
                                    float radius) {
  const float step = time_ ? time_->FixedDeltaTime() : engine::scene::Time::kDefaultFixedDeltaTime;
  // Velocity change over one physics step, without mass: 5 units per second at a step of 0.02
  // gives 250.
  const glm::vec3 force = event.Collision.relativeVelocity / step;
  auto& caches = world_->GetPool<CacheDestructionComp>();
  for (const auto& contact : event.Collision.contacts) {
    caches.Add(world_->NewEntity()) = {contact.point, radius, force,
                                       world_->PackEntity(event.ColliderMonoEntity->Entity()),
                                       world_->PackEntity(event.SenderMonoEntity->Entity())};
  }
}

void FractureCollisionSystem::Run(engine::ecs::EcsSystems&) {
  auto& stays = stays_.Pool<physics::events::OnCollisionStayEvent>();
  for (int entity : stays_) {
    const auto& event = stays.Get(entity);
    if (const float radius = HitRadius(event, false); radius > 0) Cache(event, radius);
  }
  auto& enters = enters_.Pool<physics::events::OnCollisionEnterEvent>();
  auto& panics = world_->GetPool<movement::PanicCommandComp>();
  const float actRadius = config_ ? config_->PlayerConfig.ActRadius : 0.0f;
  for (int entity : enters_) {
    const auto& event = enters.Get(entity);
    const float radius = HitRadius(event, true);
    if (radius <= 0) continue;
    Cache(event, radius);
    // Only a new contact raises panic, once per event and at its first contact point; HitRadius
    // has already ruled out events without contacts.
    panics.Add(world_->NewEntity()) = {event.Collision.GetContact(0).point, actRadius};
  }
  Requests();
}

// Only the first contact cached for an object in a frame becomes its request.
void FractureCollisionSystem::Requests() {
  auto& caches = caches_.Pool<CacheDestructionComp>();
  for (int entity : caches_.Entities()) {
    const CacheDestructionComp& cache = caches.Get(entity);
    int target = -1;
    // Unpack fails if the object has died since the contact was cached; the test then stops before
    // the -1 is used.
    if (!cache.Entity.Unpack(world_, target) || requests_->Has(target)) continue;
    requests_->Add(target) = {cache.Point, cache.Radius, cache.Force, cache.DestructorEntity};
  }
}

void DestructionsRecoverSystem::Run(engine::ecs::EcsSystems&) {
  std::optional<glm::vec3> player;
  auto& objects = players_.Pool<common::GameObjectComp>();
  for (int entity : players_) {
    if (auto* transform = objects.Get(entity).Transform.Get()) player = transform->Position();
  }
  // Without a player position nothing runs at all: timers stand still and cancellations wait.
  if (!player) return;
  auto& recovers = world_->GetPool<VoxelsRecoverComp>();
  // Cancellations go first so that a cancelled object is not restored in the same run.
  for (int entity : cancelled_.Entities()) recovers.Del(entity);
  const float dt = common::FrameDeltaTime(time_, "DestructionsRecoverSystem");
  const float distance = config_ ? config_->VoxelsRecoverDistance : 0.0f;
  auto& fractures = recovering_.Pool<FractureComp>();
  for (int entity : recovering_.Entities()) {
    VoxelsRecoverComp& recover = recovers.Get(entity);
    if (recover.Timer > 0) {
      // With a timer of 0.05 and frames of 0.02, three runs take it below zero and the fourth
      // tries the recovery.
      recover.Timer -= dt;
      continue;
    }
    auto* object = fractures.Get(entity).FractureObject.Get();
    // While the player is too near, the component stays and the test is repeated on the next run.
    // Without a config the distance is 0, so any position passes.
    if (!object || glm::distance(*player, object->GetTransform().Position()) < distance) continue;
    object->Recover();
    recovers.Del(entity);
  }
}

}  // namespace tarnwell::core::ecs::destruction
