#pragma once

namespace tarnwell::core::ecs::npc {

// Seconds of panic left.
struct PanicComp {
  float Time = 0.0f;
};

// Panic started this frame.
struct PanicActivatedComp {};

}  // namespace tarnwell::core::ecs::npc
