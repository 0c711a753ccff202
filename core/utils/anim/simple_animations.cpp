/*
 * Drives simple transform animations: a steady spin, a one-time growth, and looping position and
 * rotation offsets. The looping pair save their starting pose in Start, and each Update advances a
 * clock through StepLoop and applies the curves to that saved pose, so offsets do not build up
 * from frame to frame. Growth instead runs as a routine launched from Start, resuming once a frame
 * until its duration has passed.
 */
#include "core/utils/anim/simple_animations.h"

#include "core/utils/curves/animation_curve.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/tasks/routines.h"

namespace {

// Steps a looping clock by one frame; past the end it starts again from 0 (the rest is
// dropped). Returns how far through the loop it is, 0 for a loop of no length.
float StepLoop(float& timeElapsed, float duration, float dt) {
  timeElapsed += dt;
  // With a duration of 2, a clock at 1.9 stepped by 0.2 reaches 2.1 and restarts at 0, while
  // landing exactly on 2 still yields 1.
  if (timeElapsed > duration) timeElapsed = 0.0f;
  return duration > 0.0f ? timeElapsed / duration : 0.0f;
}

engine::tasks::Task<> Grow(engine::tasks::Routine r, engine::scene::Ref<ScaleAnimation> self) {
  float elapsed = 0.0f;
  // The handle is tested again after each wait, since the component may be destroyed while the
  // routine is suspended. A duration of zero or less skips the loop and goes straight to the full
  // scale.
  while (self && elapsed < self->duration) {
    elapsed += self->GetWorld().GetTime().DeltaTime();
    self->GetTransform().SetLocalScale(self->initialScale *
                                       self->scaleCurve.Evaluate(elapsed / self->duration));
    co_await r.NextFrame();
  }
  // The last step may evaluate the curve past 1, or the curve may not end at 1, so the exact scale
  // is written here.
  if (self) self->GetTransform().SetLocalScale(self->initialScale);
}

}  // namespace

void RotateObject::DeclareFields(engine::serial::Fields<RotateObject>& f) {
  f.Add("rotationAxis", &RotateObject::rotationAxis)
      .Add("rotationSpeed", &RotateObject::rotationSpeed)
      .Add("currentAngle", &RotateObject::currentAngle);
}

void RotateObject::Update() {
  const float step = rotationSpeed * GetWorld().GetTime().DeltaTime();
  engine::scene::Transform& t = GetTransform();
  t.Rotate(rotationAxis * step);
  currentAngle += step;
  // At 45 degrees a second a 0.02 second frame adds 0.9, so a count of 359.5 becomes 360.4 and
  // wraps to 0.4.
  if (currentAngle >= 360.0f) {
    currentAngle -= 360.0f;
    t.SetEulerAngles(t.EulerAngles() - 360.0f * rotationAxis);
  }
}

void ScaleAnimation::DeclareFields(engine::serial::Fields<ScaleAnimation>& f) {
  f.Add("scaleCurve", &ScaleAnimation::scaleCurve).Add("duration", &ScaleAnimation::duration);
}

void ScaleAnimation::Start() {
  // Read before the scale is zeroed, because Grow multiplies the curve by this value and finishes
  // on it.
  initialScale = GetTransform().LocalScale();
  GetTransform().SetLocalScale(glm::vec3(0.0f));
  const engine::scene::Ref<ScaleAnimation> self(this);
  engine::tasks::Routines::Start(*this, [self](engine::tasks::Routine r) { return Grow(r, self); });
}

void AnimatePosition::DeclareFields(engine::serial::Fields<AnimatePosition>& f) {
  f.Add("xCurve", &AnimatePosition::xCurve)
      .Add("yCurve", &AnimatePosition::yCurve)
      .Add("zCurve", &AnimatePosition::zCurve)
      .Add("duration", &AnimatePosition::duration);
}

void AnimatePosition::Start() {
  initialPosition = GetTransform().LocalPosition();
}

void AnimatePosition::Update() {
  const float p = StepLoop(timeElapsed, duration, GetWorld().GetTime().DeltaTime());
  GetTransform().SetLocalPosition(
      initialPosition + glm::vec3(xCurve.Evaluate(p), yCurve.Evaluate(p), zCurve.Evaluate(p)));
}

void AnimateRotation::DeclareFields(engine::serial::Fields<AnimateRotation>& f) {
  f.Add("xCurve", &AnimateRotation::xCurve)
      .Add("yCurve", &AnimateRotation::yCurve)
      .Add("zCurve", &AnimateRotation::zCurve)
      .Add("duration", &AnimateRotation::duration);
}

void AnimateRotation::Start() {
  initialRotation = GetTransform().Rotation();
}

void AnimateRotation::Update() {
  const float p = StepLoop(timeElapsed, duration, GetWorld().GetTime().DeltaTime());
  const glm::vec3 euler(xCurve.Evaluate(p), yCurve.Evaluate(p), zCurve.Evaluate(p));
  // The start rotation is on the left, so the curve's turn is applied within the start
  // orientation's own axes.
  GetTransform().SetRotation(initialRotation * engine::scene::EulerToQuat(euler));
}
