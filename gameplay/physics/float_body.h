#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::physics {
class Rigidbody;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::water {

// Keeps one body (a boat) afloat at a fixed water height: every floater below the surface lifts
// it at that point by its depth, and the body drags like in water while any floater is under.
class FloatBody final : public engine::scene::Behaviour {
 public:
  std::vector<engine::scene::Ref<engine::scene::Transform>> Floaters;
  float UnderWaterDrag = 3.0f;
  float UnderWaterAngularDrag = 1.0f;
  float AirDrag = 0.0f;
  float AirAngularDrag = 0.05f;
  float FloatingPower = 15.0f;
  float WaterHeight = 0.0f;
  engine::scene::Ref<engine::physics::Rigidbody> Rb;
  bool Underwater = false;
  int FloatersUnderWater = 0;

  static void DeclareFields(engine::serial::Fields<FloatBody>& fields);

  void SwitchState(bool isUnderwater);

 protected:
  void FixedUpdate() override;

 private:
  bool missingBodyLogged_ = false;
};

// Moves the body's centre of mass (local space) when the component starts.
class RigidbodyCustomCenterOfMass final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::physics::Rigidbody> rb;
  glm::vec3 newCenterOfMass{0.0f};

  static void DeclareFields(engine::serial::Fields<RigidbodyCustomCenterOfMass>& fields);

 protected:
  void Start() override;
};

}  // namespace tarnwell::water
