#include "gameplay/movement/root_motion_helper.h"

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"

namespace tarnwell::core::ecs::animation_controller {

void RootMotionHelper::DeclareFields(engine::serial::Fields<RootMotionHelper>& fields) {
  fields.Add("usePhysics", &RootMotionHelper::usePhysics);
}

void RootMotionHelper::Awake() {
  animator_ = GetGameObject().GetComponent<engine::anim::Animator>();
  rigidbody_ = GetGameObject().GetComponent<engine::physics::Rigidbody>();
  if (!animator_) return;
  engine::scene::Ref<RootMotionHelper> self(this);
  animator_->SetRootMotionReceiver([self](const glm::vec3& delta, float dt) {
    if (self) self->OnAnimatorMove(delta, dt);
  });
}

void RootMotionHelper::OnDestroy() {
  if (animator_) animator_->SetRootMotionReceiver(nullptr);
}

void RootMotionHelper::OnAnimatorMove(const glm::vec3& d, float dt) {
  if (usePhysics && dt > 0.0f && rigidbody_) {
    const float vertical = rigidbody_->Velocity().y;
    rigidbody_->SetVelocity(glm::vec3(d.x / dt, vertical, d.z / dt));
    return;
  }
  GetTransform().SetPosition(GetTransform().Position() + d);
}

}  // namespace tarnwell::core::ecs::animation_controller
