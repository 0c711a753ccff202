/*
 * Advances the game clock from real frame durations. BeginFrame moves scaled and unscaled time
 * once per frame; NextFixedStep is then called until it returns false, so fixed time catches up.
 */
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::scene {

void Time::SetFixedDeltaTime(float seconds) {
  // The negated comparison also refuses NaN, which fails every comparison.
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
    throw std::invalid_argument("fixed delta time must be positive, got " +
                                std::to_string(seconds));
  }
  fixedDeltaTime_ = seconds;
}

void Time::SetTimeScale(float scale) {
  if (!(scale >= 0.0f) || !std::isfinite(scale)) {
    throw std::invalid_argument("time scale must be finite and not negative, got " +
                                std::to_string(scale));
  }
  timeScale_ = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) throw std::invalid_argument("maximum delta time must be positive");
  maximumDeltaTime_ = seconds;
}

void Time::BeginFrame(double unscaledDelta) {
  if (!(unscaledDelta >= 0.0) || !std::isfinite(unscaledDelta)) unscaledDelta = 0.0;
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(unscaledDelta);
  unscaledTime_ += unscaledDelta;
  // Caps scaled time only; unscaled time takes the full delta.
  const double step = std::min(unscaledDelta, static_cast<double>(maximumDeltaTime_));
  deltaTime_ = static_cast<float>(step * timeScale_);
  time_ += step * timeScale_;
}

bool Time::NextFixedStep() {
  // A small tolerance keeps float rounding from dropping a step that is due.
  if (fixedTime_ + fixedDeltaTime_ > time_ + 1e-7) return false;
  // With steps of 0.02 and time at 0.05, two steps run and 0.01 carries over to later frames.
  fixedTime_ += fixedDeltaTime_;
  return true;
}

}  // namespace engine::scene
