/*
 * Eases the engine's time scale towards a requested value and keeps the fixed step in proportion.
 * Init must run first, as it works out the step that Ease multiplies. Run takes requests before
 * easing, so the target they leave in TimeControlComp is there for the easing that follows.
 */
#include "gameplay/world/time_system.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/scene/log.h"

namespace tarnwell::core::ecs::time_control {
namespace {

std::string Text(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

bool IsPositive(float value) {
  return std::isfinite(value) && value > 0;
}

}  // namespace

void TimeSystem::Init(engine::ecs::EcsSystems&) {
  if (!time_) throw std::logic_error("TimeSystem needs the engine's Time");
  // The time scale outlives levels: a level that starts while time is slowed finds a shrunken
  // step, so the step at scale 1 is recovered from the scale instead of taken as it stands.
  const float scale = time_->TimeScale();
  const float step = time_->FixedDeltaTime();
  // A scale of 0.5 with a step of 0.01 gives back 0.02. A scale of zero cannot be divided out, so
  // the engine's default is used.
  _defaultFixedDeltaTime = IsPositive(scale) && IsPositive(step / scale)
                               ? step / scale
                               : engine::scene::Time::kDefaultFixedDeltaTime;
}

void TimeSystem::Run(engine::ecs::EcsSystems&) {
  TakeRequests();
  Ease();
}

void TimeSystem::TakeRequests() {
  auto& requests = requests_.Pool<ChangeTimeSpeedComp>();
  auto& controls = controls_.Pool<TimeControlComp>();
  for (const int entity : requests_) {
    const ChangeTimeSpeedComp request = requests.Get(entity);
    // Deleted before the check, so a rejected request is not logged again next frame.
    requests.Del(entity);
    if (!IsPositive(request.TimeScale) || !IsPositive(request.ChangeSpeed)) {
      engine::scene::LogError("TimeSystem: a time request to scale " + Text(request.TimeScale) +
                              " at speed " + Text(request.ChangeSpeed) +
                              " is dropped: both must be finite numbers above zero");
      continue;
    }
    if (controls_.IsEmpty()) {
      controls.Add(world_->NewEntity()) = {request.TimeScale, request.ChangeSpeed};
      continue;
    }
    for (const int control : controls_) {
      // A running easing is redirected from the scale it has reached, and of several requests the
      // last one taken wins.
      controls.Get(control) = {request.TimeScale, request.ChangeSpeed};
    }
  }
}

void TimeSystem::Ease() {
  auto& controls = controls_.Pool<TimeControlComp>();
  for (const int entity : controls_) {
    const TimeControlComp control = controls.Get(entity);
    const float scale = time_->TimeScale();
    // The frame time is scaled; divided by the scale it is the real time that passed.
    const float realDt = scale > 0
                             ? time_->DeltaTime() / scale
                             : std::min(time_->UnscaledDeltaTime(), time_->MaximumDeltaTime());
    const float direction = control.TargetTimeScale < scale ? -1.0f : 1.0f;
    float next = scale + direction * control.ChangeSpeed * realDt;
    // The side of the target decides the comparison, so a step that overshoots is caught. Going
    // from 0.3 to 0.2 at speed 2 over 0.1 real seconds gives 0.1, which is set to 0.2 and ends the
    // easing.
    const bool reached =
        direction > 0 ? next >= control.TargetTimeScale : next <= control.TargetTimeScale;
    if (reached) {
      next = control.TargetTimeScale;
      world_->DelEntity(entity);
    }
    time_->SetTimeScale(next);
    // Scaling the step with time keeps the number of fixed steps per real second the same: at
    // scale 0.5, a step of 0.02 becomes 0.01.
    time_->SetFixedDeltaTime(_defaultFixedDeltaTime * next);
  }
}

}  // namespace tarnwell::core::ecs::time_control
