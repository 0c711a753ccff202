#pragma once

// The monster sizes a destructible or a living target asks for.
namespace tarnwell::core::ecs::vulkrag {

// The smallest monster size that may damage the entity.
struct DamageSizeRequirementComp {
  float Size = 0;
};

// The smallest monster size that destroys the entity outright.
struct DestructionSizeRequirementComp {
  float Size = 0;
};

}  // namespace tarnwell::core::ecs::vulkrag
