#pragma once

#include "engine/scene/application.h"
#include "engine/scene/component.h"

namespace quillast::analytics {
class AnalyticsService;
}

namespace tarnwell::analytics {

class AnalyticsHelperService;

// Drives the session timer from the application's focus and keeps the other timers from counting
// the time in the background. Lives on its own object of the boot scene for the whole run; focus
// changes before both services are registered are ignored.
class DeviceAnalytics final : public engine::scene::Behaviour {
 public:
  DeviceAnalytics() = default;
  DeviceAnalytics(const DeviceAnalytics& other) : engine::scene::Behaviour(other) {}

  bool Initialized() const { return _initialized; }

 protected:
  void Awake() override;
  // Polls the registry once a frame until both services are there.
  void Update() override;
  void OnDestroy() override;

 private:
  void OnApplicationFocus(bool hasFocus);

  quillast::analytics::AnalyticsService* _analyticsService = nullptr;
  AnalyticsHelperService* _analyticsHelperService = nullptr;
  bool _initialized = false;
  engine::scene::Application::Subscription focus_;
};

}  // namespace tarnwell::analytics
