#pragma once

#include <glm/vec3.hpp>

namespace tarnwell::core::ecs::explosion {

// A one-frame explosion request on an entity of its own.
struct ExplosionComp {
  glm::vec3 Position{0.0f};
  float Radius = 0.0f;  // m
  float Impulse = 0.0f;
  float DestructionsImpulse = 0.0f;
  float Damage = 0.0f;
};

// Hurt by explosions, but never cut by them.
struct IgnoreExplosionDestructionComp {};

}  // namespace tarnwell::core::ecs::explosion
