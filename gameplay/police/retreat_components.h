#pragma once

namespace tarnwell::core::ecs::enemies {

// An enemy on its way out of the fight.
struct RetreatingComp {};

}  // namespace tarnwell::core::ecs::enemies
