/*
 * Accumulates wall-clock time over pairs of Start and Stop; a repeated Start or Stop changes
 * nothing, so no run is counted twice.
 */
#include "telemetry/game_analytics/analytics_timer.h"

namespace tarnwell::analytics {

using engine::scene::WallClock;

void AnalyticsTimer::Start() {
  if (_state == State::Working) return;
  _state = State::Working;
  _startTime = WallClock::Now();
}

void AnalyticsTimer::Stop() {
  if (_state == State::Stopped) return;
  _state = State::Stopped;
  _endTime = WallClock::Now();
  _timeSpan += _endTime - _startTime;
}

void AnalyticsTimer::Reset() {
  _state = State::Stopped;
  _timeSpan = {};
}

WallClock::Duration AnalyticsTimer::GetElapsedTime() const {
  // Once stopped, _startTime belongs to a finished run, so only the total counts.
  if (_state == State::Stopped) return _timeSpan;
  return _timeSpan + (WallClock::Now() - _startTime);
}

}  // namespace tarnwell::analytics
