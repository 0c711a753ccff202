#include "telemetry/analytics/composite_analytics_provider.h"

#include "telemetry/analytics/analytics_types.h"
#include "telemetry/analytics/event.h"

namespace quillast::analytics {

void CompositeAnalyticsProvider::RegisterAnalyticsProvider(
    std::shared_ptr<IAnalyticsProvider> provider) {
  if (initialized_)
    throw AnalyticsServiceException("Can't register provider after initialization.");
  providers_.push_back(std::move(provider));
}

engine::tasks::Task<> CompositeAnalyticsProvider::Initialize(
    base::IProgressReceiver& progressReceiver) {
  base::Initializer initializer;
  initializer.Add(progressReceiver);
  // Back-ends registered while this runs are delivered to but never initialised.
  const std::vector<std::shared_ptr<IAnalyticsProvider>> units = providers_;
  for (const auto& provider : units) initializer.Add(*provider);
  co_await initializer.Initialize();
  while (!queue_.empty()) {
    const std::shared_ptr<const IEvent> event = std::move(queue_.front());
    queue_.pop_front();
    Deliver(*event);
  }
  initialized_ = true;
}

void CompositeAnalyticsProvider::SendEvent(const IEvent& event) {
  if (initialized_) {
    Deliver(event);
    return;
  }
  // The caller keeps its event: the queue holds a copy.
  queue_.push_back(std::make_shared<Event>(event.Id(), event.EventType(), event.Parameters(),
                                           event.CustomAttributes()));
}

void CompositeAnalyticsProvider::SendEvent(std::shared_ptr<const IEvent> event) {
  if (initialized_) {
    Deliver(*event);
    return;
  }
  queue_.push_back(std::move(event));
}

void CompositeAnalyticsProvider::Deliver(const IEvent& event) {
  // A copy, so a back-end registered during delivery waits for the next event.
  const std::vector<std::shared_ptr<IAnalyticsProvider>> providers = providers_;
  for (const auto& provider : providers) provider->SendEvent(event);
  onEventSent_.Invoke(this, &event);
}

}  // namespace quillast::analytics
