#include "gameplay/movement/animation_controller_system.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>

#include "core/common/frame_time.h"
#include "core/config/game_config.h"
#include "core/config/player_config.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "gameplay/monster/player_service.h"

namespace tarnwell::core::ecs::animation_controller {

namespace {

// Parameter hashes, computed once per program.
struct Params {
  int forwardBack = engine::anim::StringToHash("Forward&Back");
  int animatorSpeed = engine::anim::StringToHash("AnimatorSpeed");
  int states = engine::anim::StringToHash("States");
  int collide = engine::anim::StringToHash("Collide");
  int attackPositionHeight = engine::anim::StringToHash("AttackPositionHeight");
  int size = engine::anim::StringToHash("Size");
};
const Params& P() {
  static const Params params;
  return params;
}

}  // namespace

void AnimationControllerSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "AnimationControllerSystem");
  StartSpeedBlends();
  StepSpeedBlends(dt);
  MonsterOnFoot();
  MonsterPlaybackSpeed();
}

void AnimationControllerSystem::StartSpeedBlends() {
  auto& animators = speedRequests_.Pool<AnimControllerComp>();
  auto& requests = speedRequests_.Pool<ChangeAnimatorSpeedComp>();
  for (int entity : speedRequests_.Entities()) {
    const engine::anim::Animator* animator = animators.Get(entity).Animator.Get();
    const float from = animator ? animator->GetFloat(P().animatorSpeed) : 0.0f;
    if (!blends_->Has(entity)) blends_->Add(entity);
    blends_->Get(entity) = {from, requests.Get(entity).Speed, SpeedInterpolationTime, 0.0f};
    requests.Del(entity);
  }
}

void AnimationControllerSystem::StepSpeedBlends(float dt) {
  auto& animators = speedBlends_.Pool<AnimControllerComp>();
  for (int entity : speedBlends_.Entities()) {
    AnimatorSpeedLerpComp& blend = blends_->Get(entity);
    blend.Timer += dt;
    const float t =
        blend.Duration > 0.0f ? std::clamp(blend.Timer / blend.Duration, 0.0f, 1.0f) : 1.0f;
    if (engine::anim::Animator* animator = animators.Get(entity).Animator.Get())
      animator->SetFloat(P().animatorSpeed,
                         blend.FromValue + (blend.ToValue - blend.FromValue) * t);
    // It reaches the target after the duration and keeps writing it until 1 s.
    if (blend.Timer >= 1.0f) blends_->Del(entity);
  }
}

void AnimationControllerSystem::MonsterOnFoot() {
  if (!config_) throw std::logic_error("AnimationControllerSystem needs the GameConfig injected");
  auto& animators = monsterOnFoot_.Pool<AnimControllerComp>();
  auto& inputs = monsterOnFoot_.Pool<input::InputComp>();
  for (int entity : monsterOnFoot_) {
    engine::anim::Animator* animator = animators.Get(entity).Animator.Get();
    if (!animator) continue;
    animator->SetFloat(P().forwardBack,
                       glm::length(inputs.Get(entity).Vector) * config_->UnitSpeed);
    if (sizes_->Has(entity) && sizes_->Get(entity).Data)
      animator->SetInteger(P().states, sizes_->Get(entity).Data->SkinState);
    if (!collidingWith_->Has(entity)) {
      animator->SetFloat(P().collide, 0.0f);
      continue;
    }
    const vulkrag::PlayerCollidingWithComp& with = collidingWith_->Get(entity);
    animator->SetFloat(P().attackPositionHeight, with.CollidingHeight);
    animator->SetFloat(P().collide, static_cast<float>(with.CollidingWith));
    animator->SetFloat(P().size, with.Size);
  }
}

void AnimationControllerSystem::MonsterPlaybackSpeed() {
  if (!playerService_) return;
  auto& animators = monsters_.Pool<AnimControllerComp>();
  for (int entity : monsters_) {
    if (engine::anim::Animator* animator = animators.Get(entity).Animator.Get())
      animator->SetSpeed(playerService_->playerSpeedMult);
  }
}

}  // namespace tarnwell::core::ecs::animation_controller
