#pragma once

// Panic of the city's people.
namespace tarnwell::core::ecs::panic {

// Request: make the entity panic (without a probability roll when Forced).
struct AddPanicComp {
  bool ForceRunAway = false;  // nobody reads it
  bool Forced = false;
};

// The entity panics for Time more seconds.
struct PanicComp {
  float Time = 0.0f;
};

// Panic started this frame.
struct PanicActivatedComp {};

}  // namespace tarnwell::core::ecs::panic
