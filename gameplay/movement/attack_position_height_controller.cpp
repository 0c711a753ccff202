/*
 * Every physics step probes the space of the object's capsule for colliders on layerMask and
 * writes the result to the animator. Start fetches the animator and the capsule once; without
 * either, FixedUpdate returns and the parameters stay as they were.
 */
#include "gameplay/movement/attack_position_height_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"

namespace tarnwell::core::ecs::animation_controller {

namespace {
const int kAttackPositionHeight = engine::anim::StringToHash("AttackPositionHeight");
const int kCollide = engine::anim::StringToHash("Collide");
}  // namespace

void AttackPositionHeightController::DeclareFields(
    engine::serial::Fields<AttackPositionHeightController>& fields) {
  fields.Add("layerMask", &AttackPositionHeightController::layerMask);
}

void AttackPositionHeightController::Start() {
  animator_ = GetGameObject().GetComponent<engine::anim::Animator>();
  capsule_ = GetGameObject().GetComponent<engine::physics::CapsuleCollider>();
}

void AttackPositionHeightController::FixedUpdate() {
  engine::anim::Animator* animator = animator_.Get();
  const engine::physics::CapsuleCollider* capsule = capsule_.Get();
  if (!animator || !capsule) return;
  const glm::vec3 c = capsule->GetBounds().center;
  // Half the length of the straight part between the cap centres: height 2 and radius 0.5 give
  // 0.5, so with the centre at y 1 the segment runs from 0.5 to 1.5.
  const float half = capsule->Height() / 2.0f - capsule->Radius();
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 bottom = c - up * half;
  const glm::vec3 top = c + up * half;
  const int n = engine::physics::Physics::OverlapCapsuleNonAlloc(
      bottom, top, capsule->Radius(), hits_, static_cast<std::uint32_t>(layerMask));
  float highest = 0.0f;
  // A capsule no taller than its width has no height to measure along: its contacts read 0.
  const float span = top.y - bottom.y;
  for (int i = 0; i < n; ++i) {
    const engine::physics::Collider* hit = hits_[static_cast<std::size_t>(i)].Get();
    if (!hit || span <= 0.0f) continue;
    // The point nearest the capsule's centre is measured: y 1.25 on a segment from 0.5 to 1.5
    // gives 0.75. Starting from 0 cuts off contacts below the segment, while one above it can
    // exceed 1.
    highest = std::max(highest, (hit->ClosestPoint(c).y - bottom.y) / span);
  }
  animator->SetFloat(kAttackPositionHeight, n > 0 ? highest : 0.0f);
  animator->SetFloat(kCollide, n > 0 ? 1.0f : 0.0f);
}

}  // namespace tarnwell::core::ecs::animation_controller
