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

// The same request under the name the combat code uses: one pool, so every producer reaches
// the panic system.
using AddPanicComp = npc::AddPanicComp;

}  // namespace tarnwell::core::ecs::panic
