#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/ecs/ecs_packed_entity.h"

namespace tarnwell::core::ecs::vulkrag {

// What the player's body presses against, as the animator's contact parameter reads it.
enum class CollidingWith : std::int32_t {
  Nothing = 0,
  Something = 1,
  Traffic = 2,
  Npc = 3,
};

// On the entity the monster touched first in this frame.
struct PlayerCollisionComp {
  float Damage = 0;
  glm::vec3 Position{0.0f};
  glm::vec3 RelativeVelocity{0.0f};
  engine::ecs::EcsPackedEntity Player;
  glm::vec3 Impulse{0.0f};
};

// On the player's body while it is in sustained contact: the kind of contact, its height relative
// to the body's collider (0 to 1) and that collider's height.
struct PlayerCollidingWithComp {
  vulkrag::CollidingWith CollidingWith = vulkrag::CollidingWith::Nothing;
  float CollidingHeight = 0;
  float Size = 0;
};

// Read by the police cars; nothing adds it yet.
struct HadCollisionWithPlayerComp {};

}  // namespace tarnwell::core::ecs::vulkrag
