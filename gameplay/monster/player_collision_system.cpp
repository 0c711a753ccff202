/*
 * Turns the physics contacts of the first player body into gameplay effects. A run clears the
 * previous records, updates what the body is pressing against, then writes at most one new record
 * onto the entity it has just touched. The size gate may delete that record; what is left drives
 * damage, ragdoll push and destruction requests through filters that combine the record with the
 * kind of target. The order matters, because each step works on the records the one before it
 * left.
 */
#include "gameplay/monster/player_collision_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/config/player_config.h"
#include "core/physics/ecs_physics_extensions.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::vulkrag {

namespace {

using physics::EcsPhysicsExtensions;
using physics::events::CollisionEventRecord;

// Handed to the ragdoll as its impulse; the direction is passed separately.
constexpr float kHumanPushImpulse = 500;
// Below this distance two positions count as equal, which avoids dividing by a length near zero.
constexpr float kSamePlace = 0.00001f;

// Validity is tested first, so the sender is not read from an invalid event. Requiring a contact
// lets the callers read contact 0 without checking again.
bool SentBy(const CollisionEventRecord& event, int player) {
  return EcsPhysicsExtensions::IsValid(event) && event.Collision.ContactCount() > 0 &&
         event.SenderMonoEntity->Entity() == player;
}

// The first qualifying event of `filter` sent by the player's body, or none.
template <class Event, class Filter>
const Event* FirstSentBy(Filter& filter, int player) {
  // The result points into the event pool, so it must be used before that pool changes.
  auto& events = filter.template Pool<Event>();
  for (int entity : filter) {
    const Event& event = events.Get(entity);
    if (SentBy(event, player)) return &event;
  }
  return nullptr;
}

// A collider that no longer exists still counts as a contact, of the general kind.
CollidingWith KindOf(const engine::physics::Collision& collision) {
  const engine::physics::Collider* other = collision.collider.Get();
  if (!other) return CollidingWith::Something;
  const int layer = other->GetGameObject().Layer();
  if (layer == engine::scene::LayerMask::NameToLayer("Traffic")) return CollidingWith::Traffic;
  if (layer == engine::scene::LayerMask::NameToLayer("NPC")) return CollidingWith::Npc;
  return CollidingWith::Something;
}

}  // namespace

void PlayerCollisionSystem::Run(engine::ecs::EcsSystems&) {
  auto& records = records_.Pool<PlayerCollisionComp>();
  // Records last for one run. They are cleared before the player is looked up, so none stays
  // behind when there is no player.
  for (int entity : records_) records.Del(entity);
  int player = -1;
  for (int entity : players_) {
    player = entity;
    break;
  }
  if (player < 0) return;
  SustainedContact(player);
  FirstContact(player);
  SizeGate();
  Consequences(player);
}

// The component exists only while contact lasts: a run without a qualifying stay event removes it,
// otherwise it is added once and then overwritten.
void PlayerCollisionSystem::SustainedContact(int player) {
  const auto* stay = FirstSentBy<physics::events::OnCollisionStayEvent>(stays_, player);
  if (!stay) {
    if (collidingWith_->Has(player)) collidingWith_->Del(player);
    return;
  }
  // Full height of the collider's bounds, twice the half extent; 1 stands in when there is no
  // collider.
  float h = 1;
  if (colliders_->Has(player)) {
    if (const auto* collider = colliders_->Get(player).Collider.Get())
      h = 2.0f * collider->GetBounds().extents.y;
  }
  if (!collidingWith_->Has(player)) collidingWith_->Add(player);
  PlayerCollidingWithComp& with = collidingWith_->Get(player);
  with.CollidingWith = KindOf(stay->Collision);
  const float height = stay->Collision.GetContact(0).point.y / h;
  // A flat collider makes h zero and the quotient infinite or NaN, which becomes 0. Otherwise the
  // value is limited to 0..1: contact y 3 over h 6 gives 0.5, and y 9 gives 1.
  with.CollidingHeight = std::isfinite(height) ? std::clamp(height, 0.0f, 1.0f) : 0.0f;
  with.Size = h;
}

// The record goes onto the touched entity, not the player, so that the target's own components
// select the consequences. Only the first enter event counts.
void PlayerCollisionSystem::FirstContact(int player) {
  const auto* enter = FirstSentBy<physics::events::OnCollisionEnterEvent>(enters_, player);
  if (!enter) return;
  const SizeDataComp& size = sizes_->Get(player);
  PlayerCollisionComp& record =
      records_.Pool<PlayerCollisionComp>().Add(enter->ColliderMonoEntity->Entity());
  record.Player = world_->PackEntity(player);
  record.Position = enter->Collision.GetContact(0).point;
  // Without size data the damage is 0, but the record is still made and can cause a push or a
  // destruction request.
  record.Damage = size.Data ? size.Data->CollisionDamage : 0.0f;
  record.RelativeVelocity = enter->Collision.relativeVelocity;
  record.Impulse = enter->Collision.impulse;
}

// Targets bigger than the monster take nothing from the touch.
void PlayerCollisionSystem::SizeGate() {
  auto& records = gated_.Pool<PlayerCollisionComp>();
  auto& requirements = gated_.Pool<DamageSizeRequirementComp>();
  for (int entity : gated_) {
    int player = -1;
    if (!records.Get(entity).Player.Unpack(world_, player) || !sizes_->Has(player)) continue;
    const SizeDataComp& size = sizes_->Get(player);
    // An equal size passes: size 3 against a requirement of 3 keeps the record, size 2 deletes it.
    // Deletion takes the entity out of every Touched filter, so this has to happen before
    // Consequences.
    if (size.Data && size.Data->Size < requirements.Get(entity).Size) records.Del(entity);
  }
}

// The Exc lists of these filters leave out entities that already hold the component about to be
// added, so a pending damage or destruction request is not added twice.
void PlayerCollisionSystem::Consequences(int player) {
  auto& records = records_.Pool<PlayerCollisionComp>();
  auto& damages = world_->GetPool<damage::DealDamageSelfRequest>();
  for (int entity : hurt_) {
    damages.Add(entity) = {records.Get(entity).Damage, world_->PackEntity(player)};
  }
  for (int entity : cars_) Request(entity, 1);
  auto& ragdolls = world_->GetPool<rag_doll::ActiveRagDollComp>();
  for (int entity : humans_) {
    rag_doll::ActiveRagDollComp& push = ragdolls.Add(entity);
    // Without a config the ragdoll time is zero.
    push.Time = config_ ? config_->NpcRagDollTime : 0.0f;
    push.Impulse = kHumanPushImpulse;
    push.Direction = PushDirection(entity, records.Get(entity));
    Request(entity, 1);
  }
  for (int entity : helicopters_) Request(entity, 1);
  // Such a request destroys the object outright when the monster is big enough.
  for (int entity : destructibles_)
    requests_->Add(entity).DestructorEntity = records.Get(entity).Player;
}

// The entity must hold a contact record and no destruction request yet; the filters in
// Consequences see to both.
void PlayerCollisionSystem::Request(int entity, float radius) {
  const PlayerCollisionComp& record = records_.Pool<PlayerCollisionComp>().Get(entity);
  requests_->Add(entity) = {record.Position, radius, glm::vec3(0.0f), record.Player};
}

// Unit vector from the player to the human, height difference included: an offset of (3, 0, 4) has
// length 5 and gives (0.6, 0, 0.8). If the player no longer resolves the push goes straight up; a
// missing transform or equal positions give a zero vector.
glm::vec3 PlayerCollisionSystem::PushDirection(int human, const PlayerCollisionComp& record) const {
  int player = -1;
  if (!record.Player.Unpack(world_, player)) return {0, 1, 0};
  if (!objects_->Has(player) || !objects_->Has(human)) return glm::vec3(0.0f);
  const auto* from = objects_->Get(player).Transform.Get();
  const auto* to = objects_->Get(human).Transform.Get();
  if (!from || !to) return glm::vec3(0.0f);
  const glm::vec3 d = to->Position() - from->Position();
  const float length = glm::length(d);
  return length > kSamePlace ? d / length : glm::vec3(0.0f);
}

}  // namespace tarnwell::core::ecs::vulkrag
