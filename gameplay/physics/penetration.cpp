/*
 * Lets big enough bodies push through destructible colliders by rewriting their physics contacts.
 * The two bake systems turn scene components into small plain records of instance ids, sizes and
 * limits. PenetrationPhysicsSystem copies those into fixed arrays in Run, and the contact callback
 * searches the arrays by instance id, so it touches no entity pool. A new collider therefore stays
 * solid until it has been baked and then copied. Before Init or after Destroy there are no arrays,
 * and Run copies nothing.
 */
#include "gameplay/physics/penetration.h"

#include <string>

#include "core/common/frame_time.h"
#include "core/config/player_config.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/log.h"

namespace tarnwell::core::ecs::physics {

// Shared by all instances: while one rewrites its arrays, the callbacks of any other return early
// too.
std::atomic<bool> PenetrationPhysicsSystem::lockChange{false};

void PenetrationCollidersBakeSystem::Run(engine::ecs::EcsSystems&) {
  if (!config_)
    throw std::logic_error("PenetrationCollidersBakeSystem needs the GameConfig injected");
  auto& records = fresh_.Pool<PenetrationColliderComp>();
  for (int entity : fresh_.Entities()) {
    const PenetrationColliderComp& record = records.Get(entity);
    engine::physics::Collider* collider = record.Collider.Get();
    // Adding the record takes the entity out of fresh_, so friction and impulse are settled once;
    // a later change to the configuration does not reach an existing record here.
    PenetrationColliderModificatorComp& m = modificators_->Add(entity);
    m.InstanceId = collider ? collider->GetInstanceID() : 0;
    const auto& global = config_->DestructiblesConfig;
    m.Friction = record.OverrideGlobal ? record.Friction : global.Friction;
    m.MaxImpulse = record.OverrideGlobal ? record.MaxImpulse : global.MaxImpulse;
    // Zero admits a body of any non-negative size, and stands unless a size requirement is found
    // in the loop below.
    m.Size = 0.0f;
    if (collider) collider->SetHasModifiableContacts(true);
  }
  for (int entity : sized_.Entities()) {
    sized_.Get<PenetrationColliderModificatorComp>(entity).Size =
        sized_.Get<vulkrag::DamageSizeRequirementComp>(entity).Size;
    // The tag takes the entity out of sized_, so the requirement is copied once, even when it
    // arrives long after the record was made.
    baked_->Add(entity);
  }
}

void PenetrationBodyBakeSystem::Run(engine::ecs::EcsSystems&) {
  for (int entity : fresh_.Entities()) {
    const engine::physics::Rigidbody* body =
        fresh_.Get<PenetrationRigidbodyComp>(entity).Rigidbody.Get();
    modificators_->Add(entity).InstanceId = body ? body->GetInstanceID() : 0;
  }
  for (int entity : bodies_) {
    if (const engine::physics::Rigidbody* body =
            bodies_.Get<PenetrationRigidbodyComp>(entity).Rigidbody.Get())
      bodies_.Get<PenetrationRigidbodyModificatorComp>(entity).Velocity = body->Velocity();
  }
  // Size is written only on a level-change event. Until the first one it stays 0, and the body
  // passes only colliders that require no size.
  for (int entity : resized_) {
    if (const configs::SizeData* data = resized_.Get<vulkrag::SizeDataComp>(entity).Data)
      resized_.Get<PenetrationRigidbodyModificatorComp>(entity).Size = data->Size;
  }
}

void PenetrationPhysicsSystem::Init(engine::ecs::EcsSystems&) {
  // The arrays must exist before the callback is registered. Their fixed length means they are
  // never reallocated while it can read them.
  _collidersNativeArray = std::make_unique<PenetrationColliderModificatorComp[]>(kMaxColliders);
  _rigidBodiesNativeArray =
      std::make_unique<PenetrationRigidbodyModificatorComp[]>(kMaxRigidBodies);
  _collidersCount = 0;
  _rigidBodiesCount = 0;
  // A world without physics has no contacts to soften.
  engine::physics::PhysicsSystem* physics = engine::physics::PhysicsSystem::Current();
  if (!physics) return;
  subscription_ = physics->SubscribeContactModify(
      [this](std::span<engine::physics::ModifiableContactPair> pairs) {
        PhysicsOnContactModifyEvent(pairs);
      });
}

void PenetrationPhysicsSystem::Destroy(engine::ecs::EcsSystems&) {
  // The callback captures this and reads the arrays, so the subscription has to end before they
  // are freed.
  subscription_.Reset();
  _collidersNativeArray.reset();
  _rigidBodiesNativeArray.reset();
  _collidersCount = 0;
  _rigidBodiesCount = 0;
}

void PenetrationPhysicsSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "PenetrationPhysicsSystem");
  if (!_collidersNativeArray) return;
  lockChange = true;
  // The timer starts at 0, so the first run copies at once. With dt = 0.5 it then goes 1.5, 1.0,
  // 0.5, 0 and the fifth run copies again; a collider baked just after a copy waits that long.
  if (_collidersUpdateTimer <= 0.0f) {
    RefreshColliders();
    _collidersUpdateTimer = CollidersUpdateCooldown;
  }
  RefreshBodies();
  _collidersUpdateTimer -= dt;
  lockChange = false;
}

void PenetrationPhysicsSystem::RefreshColliders() {
  auto& pool = colliders_.Pool<PenetrationColliderModificatorComp>();
  _collidersCount = 0;
  for (int entity : colliders_) {
    // Tested before the write: the 1500th record goes to index 1499, and one more ends the loop.
    if (_collidersCount == kMaxColliders) {
      if (!collidersOverflowLogged_)
        engine::scene::LogWarning("PenetrationPhysicsSystem: more than " +
                                  std::to_string(kMaxColliders) +
                                  " penetration colliders; the rest stay solid");
      collidersOverflowLogged_ = true;
      break;
    }
    _collidersNativeArray[static_cast<std::size_t>(_collidersCount++)] = pool.Get(entity);
  }
}

void PenetrationPhysicsSystem::RefreshBodies() {
  auto& pool = bodies_.Pool<PenetrationRigidbodyModificatorComp>();
  // Bodies are recopied each frame, unlike colliders, because their velocity and size change
  // during play.
  _rigidBodiesCount = 0;
  for (int entity : bodies_) {
    if (_rigidBodiesCount == kMaxRigidBodies) {
      if (!bodiesOverflowLogged_)
        engine::scene::LogWarning("PenetrationPhysicsSystem: more than " +
                                  std::to_string(kMaxRigidBodies) +
                                  " penetration bodies; the rest do not pass");
      bodiesOverflowLogged_ = true;
      break;
    }
    _rigidBodiesNativeArray[static_cast<std::size_t>(_rigidBodiesCount++)] = pool.Get(entity);
  }
}

void PenetrationPhysicsSystem::PhysicsOnContactModifyEvent(
    std::span<engine::physics::ModifiableContactPair> pairs) const {
  // Pairs that arrive during a refresh are left unmodified, so those contacts act as ordinary
  // solid ones for that step.
  if (lockChange || !_collidersNativeArray) return;
  for (auto& pair : pairs) ModifyPair(pair);
}

void PenetrationPhysicsSystem::ModifyPair(engine::physics::ModifiableContactPair& pair) const {
  for (int c = 0; c < _collidersCount; ++c) {
    const PenetrationColliderModificatorComp& collider =
        _collidersNativeArray[static_cast<std::size_t>(c)];
    if (collider.InstanceId != pair.otherColliderInstanceId) continue;
    for (int b = 0; b < _rigidBodiesCount; ++b) {
      const PenetrationRigidbodyModificatorComp& body =
          _rigidBodiesNativeArray[static_cast<std::size_t>(b)];
      if (body.InstanceId != pair.bodyInstanceId) continue;
      // Equal sizes pass: a collider needing 2 yields to a body of 2 or 3 and stays solid for a
      // body of 1.
      if (collider.Size <= body.Size) {
        for (int k = 0; k < pair.ContactCount(); ++k) {
          pair.SetBounciness(k, 0.0f);
          pair.SetSeparation(k, 0.0f);
          pair.SetMaxImpulse(k, collider.MaxImpulse);
          pair.SetDynamicFriction(k, collider.Friction);
          pair.SetTargetVelocity(k, glm::vec3(0.0f));
          pair.SetNormal(k, glm::vec3(0.0f, 1.0f, 0.0f));
        }
      }
      // The first record matching both ids decides the pair, even when the body proved too small
      // and nothing was changed.
      return;
    }
  }
}

}  // namespace tarnwell::core::ecs::physics
