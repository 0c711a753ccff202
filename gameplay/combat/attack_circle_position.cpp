/*
 * Places this object on the road below its parent: FixedUpdate probes for the ground and
 * LateUpdate applies the height, so the last height found stays in use while the ray misses.
 */
#include "gameplay/combat/attack_circle_position.h"

#include <limits>

#include "engine/physics/physics_system.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::shoot {

void AttackCirclePosition::Awake() {
  _layerMask = engine::scene::LayerMask::GetMask({"Road"});
  _transform = engine::scene::Ref<engine::scene::Transform>(&GetTransform());
  _parent = _transform->ParentRef();
}

void AttackCirclePosition::FixedUpdate() {
  if (!_parent) return;
  engine::physics::RaycastHit hit;
  // Starting 1 unit up lets the ray meet a road level with the parent's origin.
  const glm::vec3 from = _parent->Position() + glm::vec3(0.0f, 1.0f, 0.0f);
  if (engine::physics::Physics::Raycast(from, glm::vec3(0.0f, -1.0f, 0.0f), &hit,
                                        std::numeric_limits<float>::infinity(),
                                        static_cast<std::uint32_t>(_layerMask))) {
    _groundPosition = hit.point;
  }
}

void AttackCirclePosition::LateUpdate() {
  if (!_parent) return;
  const glm::vec3 p = _parent->Position();
  // Only the height comes from the probe; a road at y 2 puts the circle at 2.1.
  _transform->SetPosition({p.x, _groundPosition.y + 0.1f, p.z});
}

}  // namespace tarnwell::core::ecs::shoot
