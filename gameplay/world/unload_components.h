#pragma once

namespace tarnwell::core::ecs::optimization {

// Request: unload this actor now.
struct UnloadComp {};

// Unload this actor once it stands well outside the view.
struct UnloadOffSightComp {};

// Seconds a police unit has stood outside the view without a break.
struct InvisibleTimeComp {
  float Time = 0.0f;
};

}  // namespace tarnwell::core::ecs::optimization
