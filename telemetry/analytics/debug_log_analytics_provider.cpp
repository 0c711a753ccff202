/*
 * Logs an event's text, then raises the sent notification; initialising has nothing to prepare or
 * wait for, so it simply completes.
 */
#include "telemetry/analytics/debug_log_analytics_provider.h"

#include "engine/scene/log.h"
#include "telemetry/analytics/i_event.h"

namespace quillast::analytics {

engine::tasks::Task<> DebugLogAnalyticsProvider::Initialize(base::IProgressReceiver&) {
  co_return;
}

void DebugLogAnalyticsProvider::SendEvent(const IEvent& event) {
  engine::scene::Log(event.ToString());
  onEventSent_.Invoke(this, &event);
}

}  // namespace quillast::analytics
