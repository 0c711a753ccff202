#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/serial/fields.h"

// Replaces the engine's gravity on a body with its own acceleration, and stops pushing a body
// that has lain still for a second so that it can fall asleep.
class CustomGravity final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::physics::Rigidbody> rigidBody;
  glm::vec3 gravityForce{0, 0, 0};
  float floatDelay = 0;  // seconds at rest

  static void DeclareFields(engine::serial::Fields<CustomGravity>& fields);

 protected:
  void Awake() override;
  void FixedUpdate() override;
};

namespace engine::serial {
class TypeRegistry;
}
// Registers the scene component types of the shared controllers.
void RegisterControllerTypes(engine::serial::TypeRegistry& registry);
