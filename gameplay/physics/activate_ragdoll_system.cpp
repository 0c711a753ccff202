/*
 * Takes a knocked-over body from animation to physics and back, steered by the flags and countdown
 * in its ActiveRagDollComp. For a living body the countdown has three stretches: above StandUpTime
 * plus MoveBonesTime the bones fall freely, from that sum down to StandUpTime they are blended
 * into the stand-up pose, and from there on the animator takes over. Requests to go limp are
 * served before the active ragdolls, so one raised while driving waits for a later run. Methods
 * that move the body put the hips back afterwards, since the bones hang below it.
 */
#include "gameplay/physics/activate_ragdoll_system.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/common/frame_time.h"
#include "engine/anim/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/physics/ragdoll_system.h"

namespace tarnwell::core::ecs::rag_doll {

namespace {

using engine::physics::Rigidbody;
using engine::physics::RigidbodyConstraints;

constexpr float kTinyLength = 1e-5f;

glm::vec3 NormalisedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length <= kTinyLength ? glm::vec3(0.0f) : v / length;
}

// The turn carrying unit vector `from` onto unit vector `to`.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  // For unit vectors this is the cosine of the angle between them.
  const float d = glm::dot(from, to);
  // For opposite vectors both 1 + d and the cross product vanish, and the quaternion below could
  // not be normalised. Any axis square to `from` gives the half turn; the second choice covers
  // `from` lying along x.
  if (d < -1.0f + 1e-6f) {
    glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
    if (glm::length(axis) < kTinyLength) axis = glm::cross(glm::vec3(0, 1, 0), from);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const glm::vec3 c = glm::cross(from, to);
  // Normalising (1 + cos, cross) yields the half-angle quaternion without trigonometry. From x to
  // y, d is 0 and c is (0, 0, 1), giving (1, 0, 0, 1) / sqrt(2): 90 degrees about z.
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

// Normalised linear blend along the shorter way round.
glm::quat Nlerp(const glm::quat& a, glm::quat b, float t) {
  // q and -q are the same rotation, but blending between opposite signs would go the long way
  // round.
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(a * (1.0f - t) + b * t);
}

// The figures' hips run their y axis up the spine and their z axis out of the chest, as the
// body they sit in: lying face up is the back pointing down, and the spine's way to the feet
// picks the turn towards the stand-up clip's first frame.
glm::vec3 HipsBack(const engine::scene::Transform& root) {
  return -root.Forward();
}
glm::vec3 HipsFeetward(const engine::scene::Transform& root) {
  return -root.Up();
}

// Null when the entity has no GameObjectComp or its transform is gone, so callers must test the
// result.
engine::scene::Transform* BodyOf(engine::ecs::EcsWorld& world, int entity) {
  auto& objects = world.GetPool<common::GameObjectComp>();
  return objects.Has(entity) ? objects.Get(entity).Transform.Get() : nullptr;
}

}  // namespace

// Without an injected config the defaults of GameConfig apply, here and in MoveBonesTime.
float ActivateRagDollSystem::StandUpTime() const {
  return config_ ? config_->StandUpTime : configs::GameConfig{}.StandUpTime;
}
float ActivateRagDollSystem::MoveBonesTime() const {
  return config_ ? config_->MoveBonesTime : configs::GameConfig{}.MoveBonesTime;
}

void ActivateRagDollSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "ActivateRagDollSystem");
  auto& ragdolls = world_->GetPool<RagDollComp>();
  for (int entity : limp_.Entities()) DisableRagDoll(entity, ragdolls.Get(entity));
  auto& actives = world_->GetPool<ActiveRagDollComp>();
  for (int entity : active_.Entities()) {
    RagDollComp& ragdoll = ragdolls.Get(entity);
    // A ragdoll that could not be baked whole is never knocked over.
    if (ragdoll.Bones.empty() || ragdoll.Rigidbodies.empty()) continue;
    Drive(entity, ragdoll, actives.Get(entity), dt);
  }
}

// The counterpart of Activate: animator on, bone colliders off, bones kinematic, and the main body
// free to move again with only its rotation frozen. Removing the request at the end makes it run
// once per request.
void ActivateRagDollSystem::DisableRagDoll(int entity, RagDollComp& ragdoll) {
  auto& animators = world_->GetPool<animation_controller::AnimControllerComp>();
  if (engine::anim::Animator* animator = animators.Get(entity).Animator.Get())
    animator->SetEnabled(true);
  for (const auto& collider : ragdoll.Colliders) {
    if (collider) collider->SetEnabled(false);
  }
  if (Rigidbody* main = ragdoll.MainBody.Get())
    main->SetConstraints(RigidbodyConstraints::FreezeRotation);
  for (const auto& body : ragdoll.Rigidbodies) {
    if (!body) continue;
    body->SetKinematic(true);
    body->SetDetectCollisions(false);
  }
  world_->GetPool<DisableRagDollComp>().Del(entity);
}

// One frame of a knock-over. The order matters: restart, activation, countdown, settling,
// following the hips, then blending or hand-back by the time left.
void ActivateRagDollSystem::Drive(int entity, RagDollComp& ragdoll, ActiveRagDollComp& active,
                                  float dt) {
  const float full = StandUpTime() + MoveBonesTime();
  // Once blending or standing up has begun, the time can exceed the full recovery only if a new
  // knock raised it. Clearing the flags makes the next line activate the ragdoll again.
  if ((active.ResettingBones || active.StandingUp) && active.Time > full) {
    active.Activated = active.ResettingBones = active.SetTrigger = active.TriggerIsSet =
        active.StandingUp = false;
  }
  if (!active.Activated) Activate(entity, ragdoll, active);
  auto& sleeps = world_->GetPool<common::SleepComp>();
  common::SleepComp& sleep = sleeps.Has(entity) ? sleeps.Get(entity) : sleeps.Add(entity);
  // Only ever lengthens the sleep: with 2 s of ragdoll time left, a sleep of 1 s becomes 1.9 s and
  // one of 3 s stays.
  sleep.Time = std::max(sleep.Time, active.Time - 0.1f);
  active.Time -= dt;
  // Run skips ragdolls without rigid bodies, so front() exists, though its reference may be empty.
  const Rigidbody* first = ragdoll.Rigidbodies.front().Get();
  if (!active.ResettingBones && first && first->IsSleeping()) {
    // Resting bones jump straight to the start of the recovery, whether the remaining time was
    // longer or shorter. For the living the blend then begins in this same frame, and its flag
    // keeps this branch from resetting the time again.
    active.Time = full;
    sleep.Time = full;
  }
  engine::scene::Transform* body = BodyOf(*world_, entity);
  // The threshold is a squared distance: 0.01 lets the hips drift up to 0.1 m sideways before the
  // body follows. Following stops once blending starts.
  if (!active.ResettingBones && body) PositionToHips(*body, ragdoll, active, 0.01f);
  if (!world_->GetPool<death::DeadComp>().Has(entity)) {
    if (active.Time > StandUpTime() && active.Time <= full) Blend(entity, ragdoll, active);
    if (active.Time <= StandUpTime() && !active.StandingUp) {
      // The hand-back is only requested here; DisableRagDoll carries it out at the start of a
      // later run. StandingUp keeps the request from being raised each frame.
      auto& limp = world_->GetPool<DisableRagDollComp>();
      if (!limp.Has(entity)) limp.Add(entity);
      active.StandingUp = true;
    }
  }
  if (active.Time <= 0.0f) {
    SetRagDollCamera(entity, 0);
    // `active` refers into this pool and must not be used after the removal.
    world_->GetPool<ActiveRagDollComp>().Del(entity);
  }
}

void ActivateRagDollSystem::Activate(int entity, RagDollComp& ragdoll, ActiveRagDollComp& active) {
  auto& animators = world_->GetPool<animation_controller::AnimControllerComp>();
  if (engine::anim::Animator* animator = animators.Get(entity).Animator.Get())
    animator->SetEnabled(false);
  for (const auto& collider : ragdoll.Colliders) {
    if (collider) collider->SetEnabled(true);
  }
  // Holds the main body still while the bones fall; Drive moves it after the hips instead.
  if (Rigidbody* main = ragdoll.MainBody.Get())
    main->SetConstraints(RigidbodyConstraints::FreezeAll);
  active.Direction = NormalisedOrZero(active.Direction);
  // Direction has length 1 or 0 here, so Impulse alone sets the strength, and a missing direction
  // gives no push.
  const glm::vec3 push = active.Direction * active.Impulse;
  bool pushed = false;
  for (const auto& body : ragdoll.Rigidbodies) {
    if (!body) continue;
    body->SetDetectCollisions(true);
    body->SetKinematic(false);
    if (active.Impulse > 0.0f) {
      // Acceleration mode ignores mass, so light and heavy bones are pushed alike. The bone has to
      // be non-kinematic by now for a force to move it.
      body->AddForce(push, engine::physics::ForceMode::Acceleration);
      pushed = true;
    }
  }
  // Spent once a body has taken it, so a later activation does not repeat the push.
  if (pushed) active.Impulse = 0.0f;
  SetRagDollCamera(entity, 100);
  active.Activated = true;
  ++activations_;
}

void ActivateRagDollSystem::Blend(int entity, RagDollComp& ragdoll, ActiveRagDollComp& active) {
  // Runs on the first blended frame only. FaceUp comes first because RotationToHips depends on it,
  // and the pose is recorded last because moving the body changes the hips' local transform.
  if (!active.ResettingBones) {
    if (engine::scene::Transform* root = ragdoll.Root.Get())
      active.FaceUp = HipsBack(*root).y < 0.0f;
    if (engine::scene::Transform* body = BodyOf(*world_, entity)) {
      RotationToHips(*body, ragdoll, active);
      PositionToHips(*body, ragdoll, active, 0.0f);
    }
    RagDollSystem::FillBoneTransforms(ragdoll.Bones, ragdoll.RagDollBoneTransforms);
  }
  active.ResettingBones = true;
  const float full = StandUpTime() + MoveBonesTime();
  // Runs from 0 to 1 as the time falls from full to StandUpTime. With 2 s to stand up and 0.5 s to
  // move bones, 2.25 s left gives (2.5 - 2.25) / 0.5 = 0.5. The test avoids dividing by zero.
  const float t = MoveBonesTime() > 0.0f
                      ? std::clamp((full - active.Time) / MoveBonesTime(), 0.0f, 1.0f)
                      : 1.0f;
  const auto& to =
      active.FaceUp ? ragdoll.StandUpFaceUpBoneTransforms : ragdoll.StandUpFaceDownBoneTransforms;
  for (std::size_t i = 0; i < ragdoll.Bones.size(); ++i) {
    engine::scene::Transform* bone = ragdoll.Bones[i].Get();
    // The three lists are matched by index; a bone without an entry in both poses is left alone.
    if (!bone || i >= to.size() || i >= ragdoll.RagDollBoneTransforms.size()) continue;
    const BoneTransform& from = ragdoll.RagDollBoneTransforms[i];
    // Blends from the recorded pose, not the current one, so each frame's result depends on t
    // alone and errors do not add up.
    bone->SetLocalPositionAndRotation(glm::mix(from.Position, to[i].Position, t),
                                      Nlerp(from.Rotation, to[i].Rotation, t));
  }
  active.SetTrigger = true;
}

void ActivateRagDollSystem::PositionToHips(engine::scene::Transform& body,
                                           const RagDollComp& ragdoll, const ActiveRagDollComp&,
                                           float threshold) {
  engine::scene::Transform* root = ragdoll.Root.Get();
  if (!root) return;
  const glm::vec3 h = root->Position();
  const glm::vec3 at = body.Position();
  const float dx = at.x - h.x;
  const float dz = at.z - h.z;
  // Compares horizontal distance only. A threshold of 0, as Blend passes, never returns here and
  // so always places the body.
  if (dx * dx + dz * dz < threshold) return;
  // The figure's own bones and capsule are not ground.
  const int ownLayer = body.GetGameObject().Layer();
  const int bonesLayer = engine::scene::LayerMask::NameToLayer("RagDolls");
  std::uint32_t mask = engine::physics::kDefaultRaycastLayers & ~(1u << ownLayer);
  // Shifting by a negative layer number would be undefined, so an absent layer is left out of the
  // mask.
  if (bonesLayer >= 0) mask &= ~(1u << bonesLayer);
  engine::physics::RaycastHit hit;
  const bool found = engine::physics::Physics::Raycast(
      h, glm::vec3(0, -1, 0), &hit, std::numeric_limits<float>::infinity(), mask,
      engine::physics::QueryTriggerInteraction::Ignore);
  // Without ground below, the body takes the hips' own height.
  body.SetPosition(glm::vec3(h.x, found ? hit.point.y : h.y, h.z));
  // Moving the body carried the hips along; this returns them to their place in the world.
  root->SetPosition(h);
}

void ActivateRagDollSystem::RotationToHips(engine::scene::Transform& body,
                                           const RagDollComp& ragdoll,
                                           const ActiveRagDollComp& active) {
  engine::scene::Transform* root = ragdoll.Root.Get();
  if (!root) return;
  const glm::vec3 position = root->Position();
  const glm::quat rotation = root->Rotation();
  // Face up, the stand-up clips start with the feet ahead of the body; face down, the head.
  glm::vec3 direction = active.FaceUp ? HipsFeetward(*root) : -HipsFeetward(*root);
  // Only the heading counts, which keeps the body upright. An upright spine leaves no heading, and
  // the body then is not turned.
  direction.y = 0.0f;
  direction = NormalisedOrZero(direction);
  if (direction != glm::vec3(0.0f)) {
    // Both ways in the body's own frame, where the turn is applied: a world-frame turn applied
    // there would tip a body that faces elsewhere over instead of turning it.
    const glm::quat toLocal = glm::inverse(body.Rotation());
    const glm::vec3 forward = NormalisedOrZero(toLocal * body.Forward());
    body.SetRotation(body.Rotation() * FromToRotation(forward, toLocal * direction));
  }
  // The hips keep their world pose, so only the body turns beneath the fallen figure.
  root->SetPositionAndRotation(position, rotation);
}

// Does nothing for anyone but the player. Activate raises the priority to 100 and the end of the
// countdown drops it to 0.
void ActivateRagDollSystem::SetRagDollCamera(int entity, int priority) {
  if (!world_->GetPool<player::PlayerComp>().Has(entity) || !rig_ || !rig_->RagDollCamera) return;
  rig_->RagDollCamera->SetPriority(priority);
}

}  // namespace tarnwell::core::ecs::rag_doll
