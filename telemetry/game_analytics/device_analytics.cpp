/*
 * Turns the application's focus changes into timer calls and session events. Awake subscribes,
 * Update looks the two services up, and the focus handler does nothing until both are found.
 */
#include "telemetry/game_analytics/device_analytics.h"

#include "core/services/service_locator.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_helper_service.h"
#include "telemetry/game_analytics/analytics_ids.h"

namespace tarnwell::analytics {

using core::ServiceLocator;

// The callback holds a bare `this`, so OnDestroy has to drop the subscription before the object
// goes.
void DeviceAnalytics::Awake() {
  focus_ = engine::scene::Application::OnFocusChanged(
      [this](bool hasFocus) { OnApplicationFocus(hasFocus); });
}

void DeviceAnalytics::Update() {
  if (_initialized) return;
  if (!_analyticsService) {
    ServiceLocator::TryGet(_analyticsService);
    // The helper is looked up from the next frame on, so initialising takes at least two updates.
    return;
  }
  _initialized = ServiceLocator::TryGet(_analyticsHelperService);
}

void DeviceAnalytics::OnDestroy() {
  focus_.Reset();
}

void DeviceAnalytics::OnApplicationFocus(bool hasFocus) {
  if (!_initialized) return;
  if (hasFocus) {
    _analyticsHelperService->StartTimer(AnalyticsTimerIds::SessionTimer);
    _analyticsHelperService->ResumeSuspendedTimers();
    _analyticsService->SendEvent(EventsIds::SessionStart);
  } else {
    // These two are stopped outright before the timers still running are suspended for the next
    // focus gain.
    _analyticsHelperService->StopTimer(AnalyticsTimerIds::SessionTimer);
    _analyticsHelperService->StopTimer(AnalyticsTimerIds::MoveStickTimer);
    _analyticsHelperService->SuspendRunningTimers();
    _analyticsService->SendEvent(EventsIds::SessionEnd);
  }
}

}  // namespace tarnwell::analytics
