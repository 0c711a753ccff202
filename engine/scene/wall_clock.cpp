/*
 * Serves the system time unless an override is stored, in which case the time stands still.
 */
#include "engine/scene/wall_clock.h"

#include <optional>

namespace engine::scene {
namespace {

std::optional<WallClock::TimePoint>& SetTime() {
  static std::optional<WallClock::TimePoint> time;
  return time;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
  const auto& set = SetTime();
  return set ? *set : std::chrono::system_clock::now();
}

void WallClock::Set(TimePoint now) {
  SetTime() = now;
}

void WallClock::Advance(Duration by) {
  // Without an override this starts from the current system time and freezes the clock at the
  // result.
  SetTime() = Now() + by;
}

void WallClock::UseSystemClock() {
  SetTime().reset();
}

double WallClock::SecondsSinceEpoch() {
  return Seconds(Now().time_since_epoch());
}

}  // namespace engine::scene
