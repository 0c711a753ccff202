/*
 * Resolves each explosion request in two sphere queries. Damage reaches people, cars and anything
 * with health on the damage layers; Destruction then leaves cut requests on the destructible ones,
 * within a radius of its own. Both queries write to the same results buffer, so one must be
 * finished with it before the other starts. Init has to run first, since the layer masks start at
 * zero and would match nothing.
 */
#include "gameplay/combat/explosion_system.h"

#include <glm/geometric.hpp>

#include "core/common/common_components.h"
#include "core/mono_links/collider_mono_entity.h"
#include "core/mono_links/mono_entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/vehicles/car_components.h"
#include "voxels/destruction/destruction_components.h"

namespace tarnwell::core::ecs::explosion {

namespace {

// Vectors shorter than 1e-5 give zero, which avoids dividing by a length near zero and spreading
// NaN into forces.
glm::vec3 UnitOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void ExplosionSystem::Init(engine::ecs::EcsSystems&) {
  damageMask_ = static_cast<std::uint32_t>(
      engine::scene::LayerMask::GetMask({"Traffic", "NPC", "RagDolls", "NPC_Passive", "Boat"}));
  destructionMask_ =
      static_cast<std::uint32_t>(engine::scene::LayerMask::GetMask({"Destructibles"}));
}

void ExplosionSystem::Run(engine::ecs::EcsSystems&) {
  auto& requests = explosions_.Pool<ExplosionComp>();
  for (int entity : explosions_) {
    const ExplosionComp explosion = requests.Get(entity);
    Damage(explosion);
    // Destruction packs this entity as the destructor, so the request is removed only afterwards.
    Destruction(explosion, entity);
    requests.Del(entity);
    ++resolved_;
  }
}

int ExplosionSystem::EntityOf(const engine::physics::Collider& collider) const {
  auto link = collider.GetGameObject().GetComponent<mono_links::ColliderMonoEntity>();
  // Both the link and the world must call the entity alive, so a collider that outlives its entity
  // is skipped.
  if (!link || !link->MonoEntity || !link->MonoEntity->Alive()) return -1;
  const int entity = link->MonoEntity->Entity();
  return world_->IsEntityAlive(entity) ? entity : -1;
}

void ExplosionSystem::Damage(const ExplosionComp& explosion) {
  auto* physics = scene_ ? engine::physics::PhysicsSystem::Find(*scene_) : nullptr;
  if (!physics) return;
  // The buffer has 30 slots, which caps the colliders one explosion can affect. Slots past the
  // returned count may hold results of an earlier query and are not read.
  const int found =
      physics->OverlapSphereNonAlloc(explosion.Position, explosion.Radius, results_, damageMask_);
  const float ragdollTime = config_ ? config_->NpcRagDollTime : 5.0f;
  engine::scene::Random& random = scene_->GetRandom();
  for (int i = 0; i < found; ++i) {
    const engine::physics::Collider* collider = results_[static_cast<std::size_t>(i)].Get();
    if (!collider) continue;
    const int entity = EntityOf(*collider);
    if (entity < 0) continue;
    engine::physics::Rigidbody* body = collider->AttachedRigidbody().Get();
    // This comes before the health step too, so triggers and colliders without a rigidbody cause
    // no damage.
    if (collider->IsTrigger() || !body) continue;
    if (world_->GetPool<common::HumanComp>().Has(entity)) {
      // A kinematic body does not react to forces, so it is released before the knock.
      body->SetKinematic(false);
      auto& ragdolls = world_->GetPool<rag_doll::ActiveRagDollComp>();
      // Only a new ragdoll takes direction and impulse; one already down just has its time reset,
      // for example from 1.2 back to 5. Direction is not normalized: a collider at offset (3, 0,
      // 4) stores exactly that.
      if (!ragdolls.Has(entity)) {
        auto& knock = ragdolls.Add(entity);
        knock.Time = ragdollTime;
        knock.Direction = collider->GetTransform().Position() - explosion.Position;
        knock.Impulse = explosion.Impulse;
      } else {
        ragdolls.Get(entity).Time = ragdollTime;
      }
    }
    if (world_->GetPool<car::CarComp>().Has(entity)) {
      body->AddExplosionForce(explosion.Impulse, explosion.Position, explosion.Radius,
                              config_ ? config_->ExplosionUpwardMod : 0.0f,
                              engine::physics::ForceMode::Acceleration);
      if (explosion.Impulse > 0.0f) {
        const glm::vec3 v = body->Position() - explosion.Position;
        // The cross product gives a random axis at right angles to the blast line. With v = (2, 0,
        // 0) and a random (0, 0.5, 0) it is (0, 0, 1). Parallel vectors give zero and so no spin.
        const glm::vec3 axis = UnitOrZero(glm::cross(v, random.InsideUnitSphere()));
        body->AddTorque(axis * (config_ ? config_->ExplosionTorque : 500.0f),
                        engine::physics::ForceMode::Acceleration);
      }
    }
    auto& healths = world_->GetPool<health::HealthComp>();
    if (healths.Has(entity)) {
      auto& last = world_->GetPool<damage::LastDamageComp>().GetOrAdd(entity);
      last.Damage = explosion.Damage;
      last.Reason = damage::EDamageReasonType::Explosion;
      last.DealerEntity = world_->PackEntity(entity);
      // Damage does not fall off with distance and health is not clamped: 30 health and 50 damage
      // leave -20.
      healths.Get(entity).Health -= explosion.Damage;
    }
  }
}

void ExplosionSystem::Destruction(const ExplosionComp& explosion, int destructorId) {
  auto* physics = scene_ ? engine::physics::PhysicsSystem::Find(*scene_) : nullptr;
  if (!physics) return;
  // Without a config the factor is 0 and the radius collapses to zero. A radius of 6 with a factor
  // of 0.5 cuts within 3.
  const float r = explosion.Radius * (config_ ? config_->ExplosionDestructionRadiusMult : 0.0f);
  const int found =
      physics->OverlapSphereNonAlloc(explosion.Position, r, results_, destructionMask_);
  auto& requests = world_->GetPool<destruction::ApplyDestructionComp>();
  for (int i = 0; i < found; ++i) {
    const engine::physics::Collider* collider = results_[static_cast<std::size_t>(i)].Get();
    if (!collider) continue;
    const int entity = EntityOf(*collider);
    // An entity holds one pending cut request. The first one wins, whether the next comes from
    // another of its colliders or another explosion.
    if (entity < 0 || world_->GetPool<IgnoreExplosionDestructionComp>().Has(entity) ||
        requests.Has(entity)) {
      continue;
    }
    auto& request = requests.Add(entity);
    request.Point = explosion.Position;
    request.Radius = r;
    // The strength is the same at any distance: offset (0, 3, 4) with an impulse of 1000 gives (0,
    // 600, 800).
    request.Force = UnitOrZero(collider->GetTransform().Position() - explosion.Position) *
                    explosion.DestructionsImpulse;
    request.DestructorEntity = world_->PackEntity(destructorId);
  }
}

}  // namespace tarnwell::core::ecs::explosion
