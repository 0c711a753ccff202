#pragma once

#include <optional>
#include <string>
#include <vector>

#include "telemetry/analytics/analytics_types.h"
#include "telemetry/analytics/ordered_map.h"

namespace quillast::analytics {

class IEvent;

// The description of one event.
class IEventProfile {
 public:
  virtual ~IEventProfile() = default;
  virtual analytics::EventType EventType() const = 0;
  virtual std::string EventId() const = 0;
  // In order, possibly with repeats.
  virtual std::vector<std::string> Parameters() const = 0;
  virtual StringMap CustomAttributes() const = 0;
  virtual std::vector<std::string> AttachedEvents() const = 0;
};

class IFunnelProfile {
 public:
  virtual ~IFunnelProfile() = default;
  virtual std::string FunnelId() const = 0;
  virtual std::vector<StepIndexPair> FunnelSteps() const = 0;
};

// An event profile the service owns.
class IRuntimeEventProfile : public IEventProfile {
 public:
  virtual bool CanSend(const IEvent& event) const = 0;
};

// A funnel profile the service owns. Checking a step and recording it are apart: the service
// records a step only once the event has been accepted for delivery.
class IRuntimeFunnelProfile : public IFunnelProfile {
 public:
  // Step id to index label.
  virtual const StringMap& StepsIndexPairs() const = 0;
  // Whether the event's step has not been passed yet.
  virtual bool CanSend(const IEvent& event) const = 0;
  virtual void MarkPassed(const std::string& stepId) = 0;
  virtual void Clear() = 0;
};

// The event table.
class IEventsContainer {
 public:
  virtual ~IEventsContainer() = default;
  // Owned by the container, valid while it lives.
  virtual std::vector<const IEventProfile*> EventProfiles() const = 0;
  virtual std::vector<const IFunnelProfile*> FunnelProfiles() const = 0;
  virtual std::optional<AnalyticServiceSettings> Settings() const = 0;
};

}  // namespace quillast::analytics
