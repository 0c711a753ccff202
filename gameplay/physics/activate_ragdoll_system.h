#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/movement/animation_components.h"

namespace tarnwell::core::ecs::rag_doll {

// Drives knocked-over bodies: makes ragdolls limp on request, switches them to physics with one
// push, keeps the body asleep, settles when the first bone rests, keeps the body under its hips,
// blends the bones into the first frame of the stand-up clip and hands the body back to its
// animator with StandUpTime left. The dead stay physical. The player's ragdoll camera is live
// while the ragdoll is.
class ActivateRagDollSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, limp_, active_, config_, time_, rig_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  // Knock-overs switched to physics so far.
  long long Activations() const { return activations_; }

 private:
  void DisableRagDoll(int entity, RagDollComp& ragdoll);
  void Drive(int entity, RagDollComp& ragdoll, ActiveRagDollComp& active, float dt);
  void Activate(int entity, RagDollComp& ragdoll, ActiveRagDollComp& active);
  void Blend(int entity, RagDollComp& ragdoll, ActiveRagDollComp& active);
  void PositionToHips(engine::scene::Transform& body, const RagDollComp& ragdoll,
                      const ActiveRagDollComp& active, float threshold);
  void RotationToHips(engine::scene::Transform& body, const RagDollComp& ragdoll,
                      const ActiveRagDollComp& active);
  void SetRagDollCamera(int entity, int priority);
  float StandUpTime() const;
  float MoveBonesTime() const;

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<RagDollComp, animation_controller::AnimControllerComp, DisableRagDollComp>>
      limp_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<RagDollComp, animation_controller::AnimControllerComp, ActiveRagDollComp>>
      active_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::ecs::Custom<tarnwell::camera::CameraRig> rig_;
  long long activations_ = 0;
};

}  // namespace tarnwell::core::ecs::rag_doll
