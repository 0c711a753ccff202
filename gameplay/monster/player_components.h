#pragma once

namespace tarnwell::core::ecs::player {

// Marks the entity of the player's body.
struct PlayerComp {};

}  // namespace tarnwell::core::ecs::player
