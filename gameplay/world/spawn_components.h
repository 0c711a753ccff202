#pragma once

namespace tarnwell::core::ecs::spawn {

// A human that is never despawned by distance nor cleared from an area.
struct KeepLoadedComp {};

}  // namespace tarnwell::core::ecs::spawn
