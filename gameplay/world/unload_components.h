#pragma once

namespace tarnwell::core::ecs::optimization {

// Request: unload this actor now.
struct UnloadComp {};

// Unload this actor once it stands well outside the view.
struct UnloadOffSightComp {};

}  // namespace tarnwell::core::ecs::optimization
