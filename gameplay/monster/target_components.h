#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/ecs/ecs_packed_entity.h"
#include "engine/scene/object.h"

namespace tarnwell::core::ecs::vulkrag {

class TargetArrowView;

// The entity is never chosen or pointed at.
struct IgnoreTargetComp {};

// A current target; `distance` and `closest` are written by the arrow pass.
struct TargetComp {
  bool enemy = false;
  bool hideDirection = false;
  std::int32_t priority = 0;
  float distance = 0;
  bool closest = false;
};

// An arrow that points at the best current target.
struct TargetArrowComp {
  engine::scene::Ref<TargetArrowView> View;
  engine::ecs::EcsPackedEntity LastTarget;
  glm::vec3 LastTargetPosition{0.0f};
};

}  // namespace tarnwell::core::ecs::vulkrag
