#pragma once

#include <string>
#include <vector>

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/movement/animation_components.h"

namespace tarnwell::core::ecs::rag_doll {

// Bakes each ragdoll once after it is spawned: its colliders and bodies (switched off), its bones
// depth first, and the bones' poses at the first frame of the two stand-up clips. A ragdoll
// without bones or bodies is reported by name and never activated.
class RagDollSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, unbaked_); }
  void Run(engine::ecs::EcsSystems& systems) override;

  // The bones' local poses, in the order of `bones`.
  static void FillBoneTransforms(
      const std::vector<engine::scene::Ref<engine::scene::Transform>>& bones,
      std::vector<BoneTransform>& target);

 private:
  void Bake(int entity, RagDollComp& ragdoll);
  void RestartAnimator(int entity);
  void FillAnimationStartBoneTransforms(
      int entity, const std::string& clipName,
      const std::vector<engine::scene::Ref<engine::scene::Transform>>& bones,
      std::vector<BoneTransform>& target);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<RagDollComp>,
                         engine::ecs::Exc<common::RagDollReadyComp, DisableRagDollComp>>
      unbaked_;
};

}  // namespace tarnwell::core::ecs::rag_doll
