#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::scene {
class Transform;
}

namespace tarnwell::core::ecs::shoot {

// Keeps an attack-range circle lying on the road under its moving owner.
class AttackCirclePosition final : public engine::scene::Behaviour {
 protected:
  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  engine::scene::Ref<engine::scene::Transform> _transform;
  engine::scene::Ref<engine::scene::Transform> _parent;
  int _layerMask = 0;
  glm::vec3 _groundPosition{0.0f};
};

}  // namespace tarnwell::core::ecs::shoot
