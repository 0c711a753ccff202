#pragma once

#include <array>
#include <optional>
#include <string>
#include <thread>

#include "core/services/service_locator.h"
#include "engine/scene/log.h"

namespace engine::scene {
class Time;
}

namespace tarnwell::analytics {

class AnalyticsTracker;

// One slot of the failure tracker.
struct ExceptionTraceElement {
  std::string Stacktrace;
  int Frame = 0;
  int Counter = 0;
  void Clear() { *this = {}; }
};

// Watches the log for a system that throws frame after frame: once one stack text has been seen
// ten times without a gap of more than one frame, it reports the texts it holds once, as the
// tracker's "ecs_systems_fail" line, and stops listening for the rest of the run. Only
// exceptions logged on the thread that initialised it count.
class EcsSystemsFailTracker final : public core::IInitializableService {
 public:
  static constexpr int MaxTraceLength = 2;
  static constexpr int FailThreshold = 10;

  // Frames are counted by `time`'s frame count.
  explicit EcsSystemsFailTracker(const engine::scene::Time& time) : time_(&time) {}

  // Listens to the log and takes the analytics tracker from the registry.
  void Initialize() override;

  bool IsListening() const { return subscription_.has_value(); }

 private:
  void OnLogMessage(const engine::scene::LogMessage& message);
  void Report();

  const engine::scene::Time* time_;
  std::array<ExceptionTraceElement, MaxTraceLength> _trace{};
  AnalyticsTracker* _analyticsTracker = nullptr;
  int currentElementIndex = 0;
  std::thread::id mainThread_;
  std::optional<engine::scene::LogSubscription> subscription_;
};

}  // namespace tarnwell::analytics
