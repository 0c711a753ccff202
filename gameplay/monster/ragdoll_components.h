#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/object.h"

namespace engine::physics {
class Collider;
class Rigidbody;
}  // namespace engine::physics
namespace engine::scene {
class Transform;
}

namespace tarnwell::core::ecs::rag_doll {

// A bone's local pose.
struct BoneTransform {
  glm::vec3 Position{0.0f};
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The body's ragdoll; the first four fields are set in the editor, the rest when it is baked.
struct RagDollComp {
  engine::scene::Ref<engine::scene::Transform> Root;  // the hips
  std::string StandUpFaceDownAnimName;
  std::string StandUpFaceUpAnimName;
  engine::scene::Ref<engine::physics::Rigidbody> MainBody;
  std::vector<engine::scene::Ref<engine::physics::Collider>> Colliders;
  std::vector<engine::scene::Ref<engine::physics::Rigidbody>> Rigidbodies;
  std::vector<BoneTransform> RagDollBoneTransforms;
  std::vector<BoneTransform> StandUpFaceUpBoneTransforms;
  std::vector<BoneTransform> StandUpFaceDownBoneTransforms;
  std::vector<engine::scene::Ref<engine::scene::Transform>> Bones;
};

// Knocks the body over for Time seconds.
struct ActiveRagDollComp {
  bool Activated = false;
  float Time = 0.0f;
  glm::vec3 Direction{0.0f};
  float Impulse = 0.0f;
  bool ResettingBones = false;
  bool SetTrigger = false;
  bool TriggerIsSet = false;
  bool StandingUp = false;
  bool FaceUp = false;
};

// One-frame request: make the ragdoll limp again and give the body back to its animator.
struct DisableRagDollComp {};

}  // namespace tarnwell::core::ecs::rag_doll
