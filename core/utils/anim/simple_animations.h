#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/animation_curve.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

// Turns the object about a local axis at a steady speed. When the counted angle passes 360 it
// wraps, and the rotation is set again from its Euler angles less 360 along the axis.
class RotateObject final : public engine::scene::Behaviour {
 public:
  glm::vec3 rotationAxis{0.0f, 1.0f, 0.0f};
  float rotationSpeed = 45.0f;  // degrees a second
  float currentAngle = 0.0f;

  static void DeclareFields(engine::serial::Fields<RotateObject>& fields);

 protected:
  void Update() override;
};

// Grows the object from nothing to its own scale along a curve over `duration`, ending exactly
// at that scale.
class ScaleAnimation final : public engine::scene::Behaviour {
 public:
  engine::scene::AnimationCurve scaleCurve;
  float duration = 1.0f;
  glm::vec3 initialScale{1.0f};

  static void DeclareFields(engine::serial::Fields<ScaleAnimation>& fields);

 protected:
  void Start() override;
};

// Offsets the object's local position by three curves looped over `duration`.
class AnimatePosition final : public engine::scene::Behaviour {
 public:
  engine::scene::AnimationCurve xCurve = engine::scene::AnimationCurve::Linear(0, 0, 1, 1);
  engine::scene::AnimationCurve yCurve = engine::scene::AnimationCurve::Linear(0, 0, 1, 1);
  engine::scene::AnimationCurve zCurve = engine::scene::AnimationCurve::Linear(0, 0, 1, 1);
  float duration = 2.0f;
  float timeElapsed = 0.0f;
  glm::vec3 initialPosition{0.0f};

  static void DeclareFields(engine::serial::Fields<AnimatePosition>& fields);

 protected:
  void Start() override;
  void Update() override;
};

// Turns the object from its start rotation by Euler angles from three curves, looped over
// `duration`.
class AnimateRotation final : public engine::scene::Behaviour {
 public:
  engine::scene::AnimationCurve xCurve = engine::scene::AnimationCurve::Linear(0, 0, 1, 360);
  engine::scene::AnimationCurve yCurve = engine::scene::AnimationCurve::Linear(0, 0, 1, 360);
  engine::scene::AnimationCurve zCurve = engine::scene::AnimationCurve::Linear(0, 0, 1, 360);
  float duration = 2.0f;
  float timeElapsed = 0.0f;
  glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};

  static void DeclareFields(engine::serial::Fields<AnimateRotation>& fields);

 protected:
  void Start() override;
  void Update() override;
};
