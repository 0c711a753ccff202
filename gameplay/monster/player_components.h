#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace tarnwell::core::ecs::player {

// Marks the entity of the player's body.
struct PlayerComp {};

// Marks a spawn point; its transform gives the spawn pose.
struct PlayerSpawnPointComp {};

enum class RespawnType : std::uint8_t {
  Resurrect = 1,
  Death = 2,
};

// A request for a new body, on an entity of its own or on the player's.
struct RespawnPlayerComp {
  player::RespawnType RespawnType = player::RespawnType::Resurrect;
  float Delay = 0.0f;  // s
};

// Where the next Resurrect puts the new body (world space).
struct ResurrectPosition {
  glm::vec3 Position{0.0f};
};

}  // namespace tarnwell::core::ecs::player
