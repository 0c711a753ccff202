#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::anim {
class Animator;
}
namespace engine::physics {
class CapsuleCollider;
class Collider;
}  // namespace engine::physics
namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::core::ecs::animation_controller {

// Tells the monster's animator, every physics step, how high on its body something on layerMask
// touches it ("AttackPositionHeight", 0 at the bottom cap's centre, 1 at the top one's) and
// whether anything does ("Collide").
class AttackPositionHeightController final : public engine::scene::Behaviour {
 public:
  std::int32_t layerMask = 0;

  static void DeclareFields(engine::serial::Fields<AttackPositionHeightController>& fields);

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::scene::Ref<engine::anim::Animator> animator_;
  engine::scene::Ref<engine::physics::CapsuleCollider> capsule_;
  std::array<engine::scene::Ref<engine::physics::Collider>, 16> hits_;
};

}  // namespace tarnwell::core::ecs::animation_controller
