#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::anim {
class Animator;
}
namespace engine::serial {
template <class T>
class Fields;
class TypeRegistry;
}  // namespace engine::serial

namespace tarnwell::cheats {

// Outlines the enemy spawn area last computed, in red, in the world's debug lines. It switches
// its own object off when made; activated by hand, it draws every frame.
class EnemiesSpawnCornersDebug final : public engine::scene::Behaviour {
 public:
  static void DeclareFields(engine::serial::Fields<EnemiesSpawnCornersDebug>& fields);

 protected:
  void Awake() override;
  void LateUpdate() override;
};

// Throws a character's bodies into the air: in the physics step after `test` is set, the
// animator lets go and every rigid body of the object and its children takes an upward impulse.
class RagdollTest final : public engine::scene::Behaviour {
 public:
  bool test = false;

  static void DeclareFields(engine::serial::Fields<RagdollTest>& fields);

 protected:
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  engine::scene::Ref<engine::anim::Animator> _characterAnimator;
};

void RegisterCheatsTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::cheats
