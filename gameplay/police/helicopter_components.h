#pragma once

namespace tarnwell::core::ecs::helicopter {

// Marks a helicopter.
struct HelicopterComp {};

}  // namespace tarnwell::core::ecs::helicopter
