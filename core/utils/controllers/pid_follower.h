#pragma once

#include <glm/vec3.hpp>

#include "core/utils/controllers/pid.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"

// Drives a rigid body after a target transform with six controllers: three on the position error
// (as an acceleration), three on the Euler-angle error (as a local velocity change).
class PIDFollower final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Transform> _target;
  engine::scene::Ref<engine::physics::Rigidbody> _rigidbody;
  PID _xPIDController;
  PID _yPIDController;
  PID _zPIDController;
  PID _xAxisPIDController;
  PID _yAxisPIDController;
  PID _zAxisPIDController;
  glm::vec3 _angles{0, 0, 0};  // rotation offset, Euler degrees

  static void DeclareFields(engine::serial::Fields<PIDFollower>& fields);

 protected:
  void FixedUpdate() override;
};
