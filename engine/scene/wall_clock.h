#pragma once

#include <chrono>

namespace engine::scene {

// The device's wall clock, for durations the player lives through (sessions, play time): it
// follows the real time of day, never frame time or the time scale. Tests set it.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::system_clock::duration;

  WallClock() = delete;

  static TimePoint Now();
  // Holds the clock at `now` until it is set again, advanced or released.
  static void Set(TimePoint now);
  static void Advance(Duration by);
  // Back to the system's clock.
  static void UseSystemClock();
  // Seconds since 1 January 1970.
  static double SecondsSinceEpoch();
};

// Whole and fractional seconds of a wall-clock span.
inline double Seconds(WallClock::Duration span) {
  return std::chrono::duration<double>(span).count();
}

}  // namespace engine::scene
