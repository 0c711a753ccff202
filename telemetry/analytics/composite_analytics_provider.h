#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "telemetry/analytics/i_providers.h"

namespace quillast::analytics {

// Hands every event to each back-end in registration order, holding events back until all
// back-ends have finished initialising. Owned by the service.
class CompositeAnalyticsProvider final : public IAnalyticsProvider {
 public:
  // Fails once initialised.
  void RegisterAnalyticsProvider(std::shared_ptr<IAnalyticsProvider> provider);

  // Initialises the back-ends one after another, then delivers the queue in order. A failing
  // back-end fails the task and keeps the queue; a failing delivery loses that event only.
  engine::tasks::Task<> Initialize(base::IProgressReceiver& progressReceiver) override;

  // Delivers at once when initialised; queues otherwise. A back-end's error reaches the caller.
  void SendEvent(const IEvent& event) override;
  void SendEvent(std::shared_ptr<const IEvent> event);

  EventSentEvent& OnEventSent() override { return onEventSent_; }
  bool IsInitialized() const { return initialized_; }
  std::size_t QueuedCount() const { return queue_.size(); }

 private:
  void Deliver(const IEvent& event);

  EventSentEvent onEventSent_;
  std::deque<std::shared_ptr<const IEvent>> queue_;
  std::vector<std::shared_ptr<IAnalyticsProvider>> providers_;
  bool initialized_ = false;
};

}  // namespace quillast::analytics
