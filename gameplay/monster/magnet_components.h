#pragma once

#include <glm/vec3.hpp>

#include "engine/ecs/ecs_packed_entity.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::vulkrag {

// The object is flying to the magnet point of `MagnetOwner`.
struct MagnetForceComp {
  engine::scene::Ref<engine::scene::Transform> Transform;
  glm::vec3 TargetScale{0.0f};
  glm::vec3 DistortionDirection{0.0f};
  engine::ecs::EcsPackedEntity MagnetOwner;
  float Progress = 0;  // 0 to 1 and a little over
  float Speed = 0;     // progress per second
};

// The object may not be caught or flown until `Timer` has run out.
struct MagnetDelayComp {
  float Timer = 0;
};

// The magnet has finished with the object.
struct CollapseMagnetItemComp {};

}  // namespace tarnwell::core::ecs::vulkrag
