#pragma once

#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/monster/collision_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/monster/size_components.h"
#include "gameplay/movement/animation_components.h"
#include "gameplay/vehicles/in_car_comp.h"
#include "presentation/input/input_components.h"

namespace tarnwell::core::ecs::animation_controller {

// Writes the animator parameters the characters' controllers read: blended "AnimatorSpeed" on
// request, the monster's walking speed, skin state and contact, and its playback speed.
class AnimationControllerSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float SpeedInterpolationTime = 0.5f;

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(speedRequests_, speedBlends_, monsterOnFoot_, monsters_, blends_, sizes_,
            collidingWith_, config_, playerService_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void StartSpeedBlends();
  void StepSpeedBlends(float dt);
  void MonsterOnFoot();
  void MonsterPlaybackSpeed();

  engine::ecs::EcsFilter<engine::ecs::Inc<AnimControllerComp, ChangeAnimatorSpeedComp>>
      speedRequests_;
  engine::ecs::EcsFilter<engine::ecs::Inc<AnimControllerComp, AnimatorSpeedLerpComp>> speedBlends_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, input::InputComp, AnimControllerComp>,
                         engine::ecs::Exc<car::InCarComp>>
      monsterOnFoot_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, AnimControllerComp>> monsters_;
  engine::ecs::EcsPool<AnimatorSpeedLerpComp>* blends_ = nullptr;
  engine::ecs::EcsPool<vulkrag::SizeDataComp>* sizes_ = nullptr;
  engine::ecs::EcsPool<vulkrag::PlayerCollidingWithComp>* collidingWith_ = nullptr;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<tarnwell::player::PlayerService> playerService_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::animation_controller
