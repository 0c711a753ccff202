/*
 * Prepares spawned ragdolls so that later code can switch between animation and physics without
 * searching the hierarchy. Run bakes the entities that carry neither the ready nor the disabled
 * tag, and Bake adds both, which keeps an entity from being baked twice. Bake gathers the parts
 * under the root, switches the physics off, then poses the real skeleton with each stand-up clip
 * and reads the bones back. The index in Bones is the shared key: entry i of each pose array
 * belongs to bone i.
 */
#include "gameplay/physics/ragdoll_system.h"

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::rag_doll {

namespace {

// Matches by the end of the name, case-sensitively: "arm_bone" is a bone, "arm_Bone" is not. The
// length test comes first because a shorter name would wrap the subtraction and make substr throw.
bool IsBone(const engine::scene::Transform& transform) {
  constexpr std::string_view kSuffix = "bone";
  const std::string& name = transform.GetGameObject().Name();
  return name.size() >= kSuffix.size() &&
         std::string_view(name).substr(name.size() - kSuffix.size()) == kSuffix;
}

}  // namespace

void RagDollSystem::Run(engine::ecs::EcsSystems&) {
  auto& ragdolls = unbaked_.Pool<RagDollComp>();
  for (int entity : unbaked_.Entities()) Bake(entity, ragdolls.Get(entity));
}

void RagDollSystem::Bake(int entity, RagDollComp& ragdoll) {
  // Done before the clips are sampled below, so that the restart cannot overwrite a pose between
  // sampling and reading it.
  RestartAnimator(entity);
  engine::scene::Transform* root = ragdoll.Root.Get();
  // Emptied first, so that a component baked before keeps no parts of its former hierarchy, even
  // when the root is now missing.
  ragdoll.Colliders.clear();
  ragdoll.Rigidbodies.clear();
  ragdoll.Bones.clear();
  if (root) {
    engine::scene::GameObject& hips = root->GetGameObject();
    ragdoll.Colliders = hips.GetComponentsInChildren<engine::physics::Collider>();
    ragdoll.Rigidbodies = hips.GetComponentsInChildren<engine::physics::Rigidbody>();
    for (const auto& transform : hips.GetComponentsInChildren<engine::scene::Transform>()) {
      if (IsBone(*transform)) ragdoll.Bones.push_back(transform);
    }
  }
  for (const auto& collider : ragdoll.Colliders) collider->SetEnabled(false);
  for (const auto& body : ragdoll.Rigidbodies) body->SetDetectCollisions(false);
  const std::size_t count = ragdoll.Bones.size();
  // All three arrays get one default entry per bone. If a clip is not found, its array keeps these
  // defaults and still matches Bones in length.
  ragdoll.RagDollBoneTransforms.assign(count, {});
  ragdoll.StandUpFaceUpBoneTransforms.assign(count, {});
  ragdoll.StandUpFaceDownBoneTransforms.assign(count, {});
  FillAnimationStartBoneTransforms(entity, ragdoll.StandUpFaceUpAnimName, ragdoll.Bones,
                                   ragdoll.StandUpFaceUpBoneTransforms);
  FillAnimationStartBoneTransforms(entity, ragdoll.StandUpFaceDownAnimName, ragdoll.Bones,
                                   ragdoll.StandUpFaceDownBoneTransforms);
  if (ragdoll.Bones.empty() || ragdoll.Rigidbodies.empty()) {
    // Nothing to settle or blend: it stays baked and limp, and is never knocked over.
    const auto* object =
        world_->GetPool<common::GameObjectComp>().Has(entity)
            ? world_->GetPool<common::GameObjectComp>().Get(entity).GameObject.Get()
            : nullptr;
    engine::scene::LogError("Ragdoll of '" + (object ? object->Path() : std::string("?")) +
                            "' has no " + (ragdoll.Bones.empty() ? "bones" : "rigid bodies") +
                            " under its root; it is never activated");
  }
  // Reached after the error above as well, so a broken ragdoll is reported once instead of on each
  // run. Removing only the disabled tag does not cause a new bake, as the ready tag still excludes
  // the entity.
  world_->GetPool<DisableRagDollComp>().Add(entity);
  world_->GetPool<common::RagDollReadyComp>().Add(entity);
}

void RagDollSystem::RestartAnimator(int entity) {
  auto& animators = world_->GetPool<animation_controller::AnimControllerComp>();
  if (!animators.Has(entity)) return;
  // A body made again (a pooled person) starts from its controller's first state and defaults.
  if (engine::anim::Animator* animator = animators.Get(entity).Animator.Get())
    animator->SetController(animator->Controller());
}

void RagDollSystem::FillAnimationStartBoneTransforms(
    int entity, const std::string& clipName,
    const std::vector<engine::scene::Ref<engine::scene::Transform>>& bones,
    std::vector<BoneTransform>& target) {
  auto& objects = world_->GetPool<common::GameObjectComp>();
  auto& animators = world_->GetPool<animation_controller::AnimControllerComp>();
  engine::scene::Transform* body =
      objects.Has(entity) ? objects.Get(entity).Transform.Get() : nullptr;
  engine::anim::Animator* animator =
      animators.Has(entity) ? animators.Get(entity).Animator.Get() : nullptr;
  if (!animator || !animator->Controller()) return;
  // Sampling a clip may move the body itself, so its place is remembered here and put back at the
  // end. The bones are not restored; they keep the sampled pose until something else moves them.
  const glm::vec3 position = body ? body->Position() : glm::vec3(0.0f);
  const glm::quat rotation = body ? body->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  for (const engine::anim::AnimationClip* clip : animator->Controller()->AnimationClips()) {
    // The first clip of that name wins. Without a match nothing is sampled and target is left as
    // it was.
    if (clip->Name() != clipName) continue;
    clip->SampleAnimation(animator->GetGameObject(), 0.0f);
    FillBoneTransforms(bones, target);
    break;
  }
  if (body) body->SetPositionAndRotation(position, rotation);
}

void RagDollSystem::FillBoneTransforms(
    const std::vector<engine::scene::Ref<engine::scene::Transform>>& bones,
    std::vector<BoneTransform>& target) {
  target.resize(bones.size());
  for (std::size_t i = 0; i < bones.size(); ++i) {
    // A bone that no longer exists keeps its previous entry rather than being skipped, so later
    // indices still line up.
    if (const engine::scene::Transform* bone = bones[i].Get())
      target[i] = {bone->LocalPosition(), bone->LocalRotation()};
  }
}

}  // namespace tarnwell::core::ecs::rag_doll
