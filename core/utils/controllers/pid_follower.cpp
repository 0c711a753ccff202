/*
 * Steers a rigid body towards a target's position and heading once per fixed step. Position errors
 * go through three controllers to become an acceleration, and Euler-angle errors through three
 * more to become a spin. The controllers keep state between steps, so each is updated exactly once
 * per step.
 */
#include "core/utils/controllers/pid_follower.h"

#include "engine/scene/world.h"

void PIDFollower::FixedUpdate() {
  // Returning here also leaves every controller's integral and previous error as they were.
  if (!_target || !_rigidbody) return;
  const float dt = GetWorld().GetTime().FixedDeltaTime();
  // Only the target's forward is used, with world up, so its roll is ignored; _angles is then
  // applied in the resulting local frame.
  const glm::quat desired = engine::scene::LookRotation(_target->Forward(), glm::vec3(0, 1, 0)) *
                            engine::scene::EulerToQuat(_angles);
  const glm::vec3 wanted = engine::scene::QuatToEuler(desired);
  const glm::vec3 target = _target->Position();
  const glm::vec3 own = _rigidbody->Position();
  const glm::vec3 force(_xPIDController.Update(target.x - own.x, dt),
                        _yPIDController.Update(target.y - own.y, dt),
                        _zPIDController.Update(target.z - own.z, dt));
  // Angles in [0, 360) on both sides; the difference is deliberately not wrapped.
  const glm::vec3 current = engine::scene::QuatToEuler(_rigidbody->Rotation());
  // Going from 10 to 350 degrees gives an error of 340, not -20.
  const glm::vec3 torque(_xAxisPIDController.Update(wanted.x - current.x, dt),
                         _yAxisPIDController.Update(wanted.y - current.y, dt),
                         _zAxisPIDController.Update(wanted.z - current.z, dt));
  // Clearing the spin first makes the velocity change below set each step's spin instead of adding
  // to the last.
  _rigidbody->SetAngularVelocity(glm::vec3(0));
  _rigidbody->AddTorque(_rigidbody->Rotation() * torque,
                        engine::physics::ForceMode::VelocityChange);
  _rigidbody->AddForce(force, engine::physics::ForceMode::Acceleration);
}

void PIDFollower::DeclareFields(engine::serial::Fields<PIDFollower>& fields) {
  fields.Add("_target", &PIDFollower::_target)
      .Add("_rigidbody", &PIDFollower::_rigidbody)
      .Add("_xPIDController", &PIDFollower::_xPIDController)
      .Add("_yPIDController", &PIDFollower::_yPIDController)
      .Add("_zPIDController", &PIDFollower::_zPIDController)
      .Add("_xAxisPIDController", &PIDFollower::_xAxisPIDController)
      .Add("_yAxisPIDController", &PIDFollower::_yAxisPIDController)
      .Add("_zAxisPIDController", &PIDFollower::_zAxisPIDController)
      .Add("_angles", &PIDFollower::_angles);
}
