#pragma once

namespace engine::scene {
class Time;
}

namespace tarnwell::utils::TimeHelper {

// The local clock time (time-zone offset included, not UTC) as seconds since 1970-01-01 00:00.
double CurrentTimeTotalSeconds();

// startTime + delay < checkTime, strictly.
bool IsDelayPassed(float startTime, float delay, float checkTime);
// The same against the current game time.
bool IsDelayPassed(const engine::scene::Time& time, float startTime, float delay);

}  // namespace tarnwell::utils::TimeHelper
