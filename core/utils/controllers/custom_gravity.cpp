/*
 * Turns off built-in gravity in Awake and applies gravityForce each fixed step, using floatDelay
 * to decide when a resting body is left alone.
 */
#include "core/utils/controllers/custom_gravity.h"

#include <glm/geometric.hpp>

#include "core/utils/controllers/pid_follower.h"
#include "engine/scene/world.h"
#include "engine/serial/type_registry.h"

void CustomGravity::Awake() {
  if (rigidBody) rigidBody->SetUseGravity(false);
}

void CustomGravity::FixedUpdate() {
  if (!rigidBody) return;
  if (rigidBody->IsSleeping()) {
    // A body that wakes again gets a full second of force before the cutoff.
    floatDelay = 0;
    return;
  }
  const glm::vec3 velocity = rigidBody->Velocity();
  // Compares squared speed, so the threshold is a speed of 0.01.
  if (glm::dot(velocity, velocity) < 1e-4f) {
    floatDelay += GetWorld().GetTime().FixedDeltaTime();
    if (floatDelay >= 1.0f) return;
  } else {
    floatDelay = 0;
  }
  rigidBody->AddForce(gravityForce, engine::physics::ForceMode::Acceleration);
}

void CustomGravity::DeclareFields(engine::serial::Fields<CustomGravity>& fields) {
  fields.Add("rigidBody", &CustomGravity::rigidBody)
      .Add("gravityForce", &CustomGravity::gravityForce)
      .Add("floatDelay", &CustomGravity::floatDelay);
}

void RegisterControllerTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<PIDFollower>("PIDFollower");
  registry.Register<CustomGravity>("CustomGravity");
}
