#pragma once

#include <glm/vec3.hpp>

#include "engine/ecs/ecs_packed_entity.h"
#include "engine/scene/object.h"

namespace engine::scene {
class Transform;
}

namespace tarnwell::core::ecs::vulkrag {

// On the player's body: the point swallowed objects fly to.
struct MagnetPointComp {
  engine::scene::Ref<engine::scene::Transform> Point;
};

// The object is flying to the magnet point; `Speed` is progress per second.
struct MagnetForceComp {
  engine::scene::Ref<engine::scene::Transform> Transform;
  glm::vec3 TargetScale{1.0f};
  glm::vec3 DistortionDirection{0.0f};
  engine::ecs::EcsPackedEntity MagnetOwner;
  float Progress = 0;
  float Speed = 0;
};

// The object may not be caught or flown until `Timer` runs out.
struct MagnetDelayComp {
  float Timer = 0;  // s
};

// The magnet has finished with the object.
struct CollapseMagnetItemComp {};

}  // namespace tarnwell::core::ecs::vulkrag
