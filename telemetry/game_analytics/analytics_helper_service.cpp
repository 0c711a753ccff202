/*
 * Keeps named timers and counters in two lists and finds them by comparing names one by one. Calls
 * on an existing entry go through Timer or Counter, which warn on an unknown name and return null,
 * and the caller then leaves everything as it is. SuspendRunningTimers and ResumeSuspendedTimers
 * share a third list of plain pointers to the timers, which removal has to keep in step.
 */
#include "telemetry/game_analytics/analytics_helper_service.h"

#include <algorithm>

#include "engine/scene/log.h"

namespace tarnwell::analytics {
namespace {

constexpr const char* kAlreadyExists = "[Analytics]: Timer with such name already exist";
constexpr const char* kNoSuchName = "[Analytics]: No timer with such name";

// Destroys the timer or counter along with its entry. It gives no warning for an unknown name; the
// callers look the name up first.
template <class T>
void Remove(std::vector<std::pair<std::string, std::unique_ptr<T>>>& dictionary,
            const std::string& name) {
  std::erase_if(dictionary, [&](const auto& entry) { return entry.first == name; });
}

}  // namespace

// The result stays valid while the list grows, because each entry owns its object through a
// unique_ptr and only that pointer moves.
template <class T>
T* AnalyticsHelperService::Find(const Named<T>& dictionary, const std::string& name) {
  for (const auto& [key, value] : dictionary) {
    if (key == name) return value.get();
  }
  return nullptr;
}

// The flag says which outcome is unexpected. Adding passes true and gets a warning if the name
// exists; lookups pass false and get one if it is missing. The returned answer is the same either
// way.
template <class T>
bool AnalyticsHelperService::IsAdded(const Named<T>& dictionary, const std::string& name,
                                     bool warningIfTrue) {
  const bool added = Find(dictionary, name) != nullptr;
  if (warningIfTrue && added) engine::scene::LogWarning(kAlreadyExists);
  if (!warningIfTrue && !added) engine::scene::LogWarning(kNoSuchName);
  return added;
}

bool AnalyticsHelperService::IsTimerAdded(const std::string& timerName, bool warningIfTrue) const {
  return IsAdded(_timers, timerName, warningIfTrue);
}

bool AnalyticsHelperService::IsCounterAdded(const std::string& counterName,
                                            bool warningIfTrue) const {
  return IsAdded(_counters, counterName, warningIfTrue);
}

// The pointer is borrowed: RemoveTimer destroys the timer, so it shouldn't be kept beyond the call
// at hand.
AnalyticsTimer* AnalyticsHelperService::Timer(const std::string& timerName) {
  return IsTimerAdded(timerName) ? Find(_timers, timerName) : nullptr;
}

AnalyticsCounter* AnalyticsHelperService::Counter(const std::string& counterName) {
  return IsCounterAdded(counterName) ? Find(_counters, counterName) : nullptr;
}

void AnalyticsHelperService::AddTimer(const std::string& timerName) {
  if (IsTimerAdded(timerName, true)) return;
  _timers.emplace_back(timerName, std::make_unique<AnalyticsTimer>());
}

void AnalyticsHelperService::RemoveTimer(const std::string& timerName) {
  AnalyticsTimer* timer = Timer(timerName);
  if (!timer) return;
  // Has to come before Remove, which destroys the timer; a later resume would otherwise call Start
  // through a dangling pointer.
  std::erase(_suspendedTimers, timer);
  Remove(_timers, timerName);
}

void AnalyticsHelperService::StartTimer(const std::string& timerName) {
  if (AnalyticsTimer* timer = Timer(timerName)) timer->Start();
}

void AnalyticsHelperService::StopTimer(const std::string& timerName) {
  if (AnalyticsTimer* timer = Timer(timerName)) timer->Stop();
}

void AnalyticsHelperService::ResetTimer(const std::string& timerName) {
  if (AnalyticsTimer* timer = Timer(timerName)) timer->Reset();
}

bool AnalyticsHelperService::TryGetTimeSpan(const std::string& timerName,
                                            engine::scene::WallClock::Duration& timeSpan) {
  AnalyticsTimer* timer = Timer(timerName);
  // Written in both cases, so a caller that ignores the result reads zero and not an old value.
  timeSpan = timer ? timer->GetElapsedTime() : engine::scene::WallClock::Duration{};
  return timer != nullptr;
}

void AnalyticsHelperService::AddCounter(const std::string& counterName) {
  if (IsCounterAdded(counterName, true)) return;
  _counters.emplace_back(counterName, std::make_unique<AnalyticsCounter>());
}

void AnalyticsHelperService::RemoveCounter(const std::string& counterName) {
  if (Counter(counterName)) Remove(_counters, counterName);
}

void AnalyticsHelperService::IncreaseCounter(const std::string& counterName) {
  if (AnalyticsCounter* counter = Counter(counterName)) counter->Increase();
}

void AnalyticsHelperService::DecreaseCounter(const std::string& counterName) {
  if (AnalyticsCounter* counter = Counter(counterName)) counter->Decrease();
}

void AnalyticsHelperService::ResetCounter(const std::string& counterName) {
  if (AnalyticsCounter* counter = Counter(counterName)) counter->Reset();
}

int AnalyticsHelperService::GetCounter(const std::string& counterName, int defaultValue) {
  AnalyticsCounter* counter = Counter(counterName);
  // The default stands in for an unknown name only; a known counter gives its own count, even if
  // that is 0.
  return counter ? counter->Count() : defaultValue;
}

void AnalyticsHelperService::SuspendRunningTimers() {
  for (const auto& [name, timer] : _timers) {
    // A timer that was already stopped isn't remembered, so resuming doesn't start it. The list
    // isn't cleared here: timers gathered by two suspensions in a row are all started by the next
    // resume.
    if (!timer->IsRunning()) continue;
    _suspendedTimers.push_back(timer.get());
    timer->Stop();
  }
}

void AnalyticsHelperService::ResumeSuspendedTimers() {
  for (AnalyticsTimer* timer : _suspendedTimers) timer->Start();
  // Without this the next resume would start these timers again.
  _suspendedTimers.clear();
}

}  // namespace tarnwell::analytics
