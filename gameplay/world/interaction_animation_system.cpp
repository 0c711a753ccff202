/*
 * Eases interacting players into their interaction's pose and tells the animator which action to
 * play. Run makes two passes over different filters: the first moves bodies, the second sets the
 * animator integer. Both ask StickAtRest, so moving the stick stops the pull and clears the action
 * in the same frame.
 */
#include "gameplay/world/interaction_animation_system.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/common/frame_time.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::interactions {

namespace {

// The engine's vector equality: closer than 1e-5.
bool StickAtRest(const input::InputComp& input) {
  // Compares squared values: 1e-10 is 1e-5 squared.
  return glm::dot(input.Vector, input.Vector) < 1e-10f;
}

}  // namespace

InteractionAnimationSystem::InteractionAnimationSystem()
    : ActionAnimatorInt(engine::anim::StringToHash("Action")) {}

glm::quat InteractionAnimationSystem::Lerp(const glm::quat& from, const glm::quat& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // A quaternion and its negative are the same rotation; flipping the sign keeps the blend on the
  // shorter arc.
  const glm::quat end = glm::dot(from, to) < 0.0f ? -to : to;
  const glm::quat mixed = from * (1.0f - t) + end * t;
  const float length = glm::length(mixed);
  // A zero quaternion has no direction to normalise, so the target is returned instead of dividing
  // by zero.
  return length > 0.0f ? mixed / length : to;
}

void InteractionAnimationSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "InteractionAnimationSystem");
  const float t = std::clamp(BlendSpeed * dt, 0.0f, 1.0f);
  for (int player : interacting_) {
    if (!StickAtRest(interacting_.Get<input::InputComp>(player))) continue;
    engine::scene::Transform* body =
        interacting_.Get<common::GameObjectComp>(player).Transform.Get();
    if (!body) continue;
    const InteractionComp& pose = interacting_.Get<InteractionComp>(player);
    // Starts from the current position each frame, so the gap shrinks by a share: at 0.02 s t is
    // 0.2, and 1 m becomes 0.8, then 0.64. From 0.1 s up the body lands at once.
    body->SetPosition(glm::mix(body->Position(), pose.Position, t));
    body->SetRotation(Lerp(body->Rotation(), pose.Rotation, BlendSpeed * dt));
  }
  // This filter does not ask for an interaction, so players who have just lost theirs get their
  // action set back to 0.
  for (int player : animated_) {
    engine::anim::Animator* animator =
        animated_.Get<animation_controller::AnimControllerComp>(player).Animator.Get();
    if (!animator) continue;
    int action = 0;
    if (interactions_->Has(player) && StickAtRest(animated_.Get<input::InputComp>(player))) {
      action = static_cast<int>(interactions_->Get(player).InteractionType);
    }
    animator->SetInteger(ActionAnimatorInt, action);
  }
}

}  // namespace tarnwell::core::ecs::interactions
