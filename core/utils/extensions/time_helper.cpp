/*
 * Supplies the local wall-clock time in seconds and tests whether a delay has run out.
 */
#include "core/utils/extensions/time_helper.h"

#include <chrono>
#include <ctime>

#include "engine/scene/time.h"

namespace tarnwell::utils::TimeHelper {

double CurrentTimeTotalSeconds() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // Taken from now rather than t to keep the fraction of a second; the offset belongs to the same
  // instant, daylight saving included.
  const double utc = std::chrono::duration<double>(now.time_since_epoch()).count();
  return utc + static_cast<double>(local.tm_gmtoff);
}

bool IsDelayPassed(float startTime, float delay, float checkTime) {
  return startTime + delay < checkTime;
}

bool IsDelayPassed(const engine::scene::Time& time, float startTime, float delay) {
  return IsDelayPassed(startTime, delay, static_cast<float>(time.TimeSinceStart()));
}

}  // namespace tarnwell::utils::TimeHelper
