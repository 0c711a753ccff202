#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "telemetry/game_analytics/analytics_timer.h"

namespace tarnwell::analytics {

struct AnalyticsTimerIds {
  static constexpr const char* MoveStickTimer = "move_stick";
  static constexpr const char* SessionTimer = "session_timer";
  static constexpr const char* LevelLoadingTimer = "loading_time";
  static constexpr const char* TimeTillFirstDamage = "time_till_first_damage";
  static constexpr const char* TimeTillFirstMovement = "time_till_first_movement";
  static constexpr const char* LevelTimeReal = "level_time_real";
};

struct AnalyticsCounterIds {
  static constexpr const char* KilledPoliceUnits = "killed_police_units";
};

// The analytics' shared timers and counters, by exact name, for the whole run. An unknown name
// warns and changes nothing; adding a name twice warns and keeps the first entry.
class AnalyticsHelperService {
 public:
  void AddTimer(const std::string& timerName);
  void RemoveTimer(const std::string& timerName);
  void StartTimer(const std::string& timerName);
  void StopTimer(const std::string& timerName);
  void ResetTimer(const std::string& timerName);
  // False with a zero span for an unknown name.
  bool TryGetTimeSpan(const std::string& timerName, engine::scene::WallClock::Duration& timeSpan);

  void AddCounter(const std::string& counterName);
  void RemoveCounter(const std::string& counterName);
  void IncreaseCounter(const std::string& counterName);
  void DecreaseCounter(const std::string& counterName);
  void ResetCounter(const std::string& counterName);
  int GetCounter(const std::string& counterName, int defaultValue = 0);

  // Stops the running timers and remembers them, in the order they were added.
  void SuspendRunningTimers();
  // Starts the timers the last suspension stopped.
  void ResumeSuspendedTimers();

  bool IsTimerAdded(const std::string& timerName, bool warningIfTrue = false) const;
  bool IsCounterAdded(const std::string& counterName, bool warningIfTrue = false) const;

 private:
  template <class T>
  using Named = std::vector<std::pair<std::string, std::unique_ptr<T>>>;

  template <class T>
  static bool IsAdded(const Named<T>& dictionary, const std::string& name, bool warningIfTrue);
  template <class T>
  static T* Find(const Named<T>& dictionary, const std::string& name);

  AnalyticsTimer* Timer(const std::string& timerName);
  AnalyticsCounter* Counter(const std::string& counterName);

  Named<AnalyticsTimer> _timers;
  Named<AnalyticsCounter> _counters;
  std::vector<AnalyticsTimer*> _suspendedTimers;
};

}  // namespace tarnwell::analytics
