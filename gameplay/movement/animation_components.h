#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/object.h"

namespace engine::anim {
class Animator;
}

namespace tarnwell::core::ecs::animation_controller {

class RootMotionHelper;

// The object's animator.
struct AnimControllerComp {
  engine::scene::Ref<engine::anim::Animator> Animator;
};

// Ranges (min, max) collapsed to one random value the first time each is used.
struct AnimParamsComp {
  glm::vec2 speedRange{0.0f};
  glm::vec2 typeRange{0.0f};
  glm::vec2 genderRange{0.0f};
};

// Request: blend "AnimatorSpeed" to Speed.
struct ChangeAnimatorSpeedComp {
  float Speed = 0.0f;
};

// A running blend of "AnimatorSpeed".
struct AnimatorSpeedLerpComp {
  float FromValue = 0.0f;
  float ToValue = 0.0f;
  float Duration = 0.0f;  // s
  float Timer = 0.0f;     // s
};

// "Forward&Back" is held at 0.
struct LockCharacterMoveComp {};

// The object's root-motion behaviour.
struct RootMotionComp {
  engine::scene::Ref<animation_controller::RootMotionHelper> RootMotionHelper;
};

}  // namespace tarnwell::core::ecs::animation_controller
