#pragma once

#include "telemetry/analytics/i_providers.h"

namespace quillast::analytics {

// Writes every delivered event's text form to the log.
class DebugLogAnalyticsProvider final : public IAnalyticsProvider {
 public:
  engine::tasks::Task<> Initialize(base::IProgressReceiver& progressReceiver) override;
  void SendEvent(const IEvent& event) override;
  EventSentEvent& OnEventSent() override { return onEventSent_; }

 private:
  EventSentEvent onEventSent_;
};

}  // namespace quillast::analytics
