#pragma once

namespace tarnwell::core::ecs::death {

// Death requested; turned into DeadComp.
struct DieComp {};

// The entity is dead; never removed.
struct DeadComp {};

// Seconds until the corpse is removed.
struct CorpseComp {
  float Delay = 0.0f;
};

}  // namespace tarnwell::core::ecs::death
