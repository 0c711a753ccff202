#pragma once

namespace tarnwell::core::ecs::vulkrag {

// The entity is never chosen or pointed at.
struct IgnoreTargetComp {};

}  // namespace tarnwell::core::ecs::vulkrag
