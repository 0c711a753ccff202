#pragma once

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/size_components.h"
#include "gameplay/movement/animation_components.h"
#include "voxels/destruction/destruction_components.h"

namespace tarnwell::core::ecs::vulkrag {

// The animator of the player's body runs at `SpeedMultiplier` × the level's speed until `Timer`
// runs out.
struct AnimatorPenetrationResistanceComp {
  float SpeedMultiplier = 1;
  float Timer = 0;  // s
};

// Slows the monster's animation for a moment when it breaks into a fracture object high up on its
// body.
class AnimatorPenetrationResistanceSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float ResistanceTimer = 0.1f;
  static constexpr float ResistanceSpeedMultiplier = 0.3f;

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, notes_, resisting_, bodies_, players_, resistances_, forcedSpeeds_,
            animatorSpeeds_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  // The speed multiplier of a push at height `r` relative to the monster's size.
  static float MultiplierAt(float r);

 private:
  void TakeNewResistance();

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<destruction::AddFractureResistanceComp>> notes_;
  engine::ecs::EcsFilter<engine::ecs::Inc<SizeDataComp, AnimatorPenetrationResistanceComp>>
      resisting_;
  engine::ecs::EcsPool<common::GameObjectComp>* bodies_ = nullptr;
  engine::ecs::EcsPool<player::PlayerComp>* players_ = nullptr;
  engine::ecs::EcsPool<AnimatorPenetrationResistanceComp>* resistances_ = nullptr;
  engine::ecs::EcsPool<ForcedMinSpeed>* forcedSpeeds_ = nullptr;
  engine::ecs::EcsPool<animation_controller::ChangeAnimatorSpeedComp>* animatorSpeeds_ = nullptr;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::vulkrag
