/*
 * Pushes bodies up while they overlap a box-shaped trigger and spawns a splash when one enters.
 * Start looks up the box and sets working_ only if it is usable; both trigger handlers go through
 * Affects, which tests that flag, so they never reach the volume and depth calculations without a
 * collider. Those calculations use axis-aligned bounds, not the true shapes, so a rotated or round
 * body counts as the box around it. The lift is worked out afresh on each stay call and nothing is
 * carried over.
 */
#include "gameplay/physics/water_buoyancy.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/mono_links/mono_entity.h"
#include "core/pooling/poolable_behaviour.h"
#include "core/pooling/pooling_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"

namespace tarnwell::water {

using engine::physics::Collider;

void WaterBuoyancy::DeclareFields(engine::serial::Fields<WaterBuoyancy>& fields) {
  fields.Add("density", &WaterBuoyancy::density)
      .Add("buoyancyEfficiency", &WaterBuoyancy::buoyancyEfficiency)
      .Add("splashEffectPrefab", &WaterBuoyancy::splashEffectPrefab)
      .Add("interactionLayer", &WaterBuoyancy::interactionLayer)
      .Add("waterCollider", &WaterBuoyancy::waterCollider);
}

void WaterBuoyancy::Start() {
  // Replaces whatever the scene assigned to the field with the box found on this object, or with
  // null.
  waterCollider = GetComponent<engine::physics::BoxCollider>();
  if (!waterCollider) {
    engine::scene::LogError("WaterBuoyancy on '" + GetGameObject().Name() +
                            "' has no box collider: it pushes nothing");
    return;
  }
  waterCollider->SetTrigger(true);
  const glm::vec3 size = waterCollider->Size() * GetTransform().LossyScale();
  // Written as a negated comparison so that a NaN height is refused along with zero.
  // CalculateDepth divides by the water's height.
  if (!(std::abs(size.y) > 0.0f)) {
    engine::scene::LogError("WaterBuoyancy on '" + GetGameObject().Name() +
                            "' has a water box of no height: it pushes nothing");
    return;
  }
  working_ = true;
}

bool WaterBuoyancy::Affects(const Collider& other) const {
  const int layer = other.GetGameObject().Layer();
  // The range test guards the shift, which is undefined for a negative count or one of 32 and
  // more. Layer 3, for example, tests bit value 8 of the mask.
  return working_ && layer >= 0 && layer < 32 && (interactionLayer & (1 << layer)) != 0;
}

float WaterBuoyancy::CalculateSubmergedVolume(const Collider& collider) const {
  const engine::physics::Bounds water = waterCollider->GetBounds();
  const engine::physics::Bounds body = collider.GetBounds();
  // The lower of the two tops less the higher of the two bottoms. Water from 0 to 4 and a body
  // from 3 to 5 share 1; boxes apart in height give a negative result, which OnTriggerStay turns
  // into no lift.
  const float height =
      std::min(water.max().y, body.max().y) - std::max(water.min().y, body.min().y);
  return body.size().x * body.size().z * height;
}

float WaterBuoyancy::CalculateDepth(const Collider& collider) const {
  const engine::physics::Bounds water = waterCollider->GetBounds();
  const engine::physics::Bounds body = collider.GetBounds();
  // With the surface at 4, a water height of 4 and the body's bottom at 1, the result is 0.75. A
  // bottom under the water's floor still counts as 1.
  return std::clamp((water.max().y - body.min().y) / water.size().y, 0.0f, 1.0f);
}

void WaterBuoyancy::OnTriggerEnter(Collider& other) {
  if (!Affects(other)) return;
  auto body = other.AttachedRigidbody();
  // Bodies without a MonoEntity make no splash, though OnTriggerStay still lifts them.
  if (!body || !body->GetGameObject().GetComponent<core::ecs::mono_links::MonoEntity>()) return;
  if (!splashEffectPrefab) return;
  ++splashes_;
  const glm::vec3 at = other.GetTransform().Position();
  const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
  // An effect that hands itself back does so under its own component's key: take it by that
  // component, or the splash it returns is never taken again.
  if (auto returning =
          splashEffectPrefab->GetGameObject().GetComponent<pooling::PoolableBehaviour>()) {
    pooling::PoolingSystem::Pool(returning, at, none);
  } else {
    pooling::PoolingSystem::Pool(splashEffectPrefab, at, none);
  }
}

void WaterBuoyancy::OnTriggerStay(Collider& other) {
  if (!Affects(other)) return;
  auto body = other.AttachedRigidbody();
  if (!body) return;
  const float volume = CalculateSubmergedVolume(other);
  const float depth = CalculateDepth(other);
  const float gravity = glm::length(engine::physics::Physics::Gravity());
  const float force = depth * volume * density * gravity * buoyancyEfficiency;
  // Lift less the body's mass, never below nothing: a heavy body is not pulled down.
  const float lift = std::clamp(force - body->Mass(), 0.0f, std::max(force, 0.0f));
  if (lift > 0.0f) body->AddForce({0.0f, lift, 0.0f}, engine::physics::ForceMode::Force);
}

}  // namespace tarnwell::water
