#pragma once

#include "engine/scene/wall_clock.h"

namespace tarnwell::analytics {

// A named stopwatch of the analytics, on the wall clock: time in the background or under a
// slowed time scale counts as it passes for the player.
class AnalyticsTimer {
 public:
  enum class State { Stopped = 0, Working = 1 };

  // A running timer keeps its start time.
  void Start();
  // Adds the current run to the total; a stopped timer is left alone.
  void Stop();
  // Stopped, with nothing accumulated.
  void Reset();
  // The total, with the current run while working.
  engine::scene::WallClock::Duration GetElapsedTime() const;
  bool IsRunning() const { return _state == State::Working; }

 private:
  engine::scene::WallClock::TimePoint _startTime{};
  engine::scene::WallClock::TimePoint _endTime{};
  engine::scene::WallClock::Duration _timeSpan{};
  State _state = State::Stopped;
};

// A named count of the analytics.
class AnalyticsCounter {
 public:
  void Increase(int step = 1) { _count += step; }
  void Decrease(int step = 1) { _count -= step; }
  void Reset() { _count = 0; }
  int Count() const { return _count; }

 private:
  int _count = 0;
};

}  // namespace tarnwell::analytics
