#pragma once

// Panic of the city's people.
namespace tarnwell::core::ecs::npc {

// Request: make the entity panic (without a probability roll when Forced).
struct AddPanicComp {
  bool ForceRunAway = false;  // nobody reads it
  bool Forced = false;
};

// Seconds of panic left.
struct PanicComp {
  float Time = 0.0f;
};

// Panic started this frame.
struct PanicActivatedComp {};

}  // namespace tarnwell::core::ecs::npc

namespace tarnwell::core::ecs::panic {

// Request that makes a person panic and flee; Forced skips the probability roll.
struct AddPanicComp {
  bool ForceRunAway = false;
  bool Forced = false;
};

}  // namespace tarnwell::core::ecs::panic
