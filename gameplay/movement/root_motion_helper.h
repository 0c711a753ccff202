#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::anim {
class Animator;
}
namespace engine::physics {
class Rigidbody;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::core::ecs::animation_controller {

// Moves the animated body by its animation's root motion. With usePhysics the horizontal motion
// becomes the rigid body's velocity, so walls stop it and gravity keeps working; otherwise the
// transform is moved. The animation's rotation change is not applied: steering turns the body.
class RootMotionHelper final : public engine::scene::Behaviour {
 public:
  bool usePhysics = false;

  // What the animator hands over after computing a frame's root motion.
  void OnAnimatorMove(const glm::vec3& deltaPosition, float deltaTime);

  static void DeclareFields(engine::serial::Fields<RootMotionHelper>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::scene::Ref<engine::anim::Animator> animator_;
  engine::scene::Ref<engine::physics::Rigidbody> rigidbody_;
};

}  // namespace tarnwell::core::ecs::animation_controller
