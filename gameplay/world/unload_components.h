#pragma once

namespace tarnwell::core::ecs::optimization {

// Request: unload this actor now.
struct UnloadComp {};

}  // namespace tarnwell::core::ecs::optimization
