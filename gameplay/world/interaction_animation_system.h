#pragma once

#include <glm/gtc/quaternion.hpp>

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/movement/animation_components.h"
#include "gameplay/world/interaction_components.h"
#include "presentation/input/input_components.h"

namespace tarnwell::core::ecs::interactions {

// While the player interacts and leaves the stick alone, draws the body into the interaction's
// pose; writes the animator's "Action" every frame for every player (the interaction's kind, or
// 0 when there is none or the stick moves).
class InteractionAnimationSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float BlendSpeed = 10.0f;

  InteractionAnimationSystem();

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(interacting_, animated_, interactions_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  // The engine's quaternion interpolation: normalised, along the shorter arc, t clamped to 0..1.
  static glm::quat Lerp(const glm::quat& from, const glm::quat& to, float t);

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, InteractionComp, input::InputComp,
                                          common::GameObjectComp>>
      interacting_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, input::InputComp,
                                          animation_controller::AnimControllerComp>>
      animated_;
  engine::ecs::EcsPool<InteractionComp>* interactions_ = nullptr;
  engine::ecs::Custom<engine::scene::Time> time_;
  const int ActionAnimatorInt;
};

}  // namespace tarnwell::core::ecs::interactions
