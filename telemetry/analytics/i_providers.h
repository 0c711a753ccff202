#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/initializer.h"
#include "core/events/game_event.h"
#include "telemetry/analytics/parameter_value.h"

namespace quillast::analytics {

class IEvent;
class IAnalyticsProvider;

// Raised after a back-end has delivered an event.
using EventSentEvent = tarnwell::events::GameEvent<IAnalyticsProvider*, const IEvent*>;

// A back-end that delivers events somewhere.
class IAnalyticsProvider : public base::IInitializable {
 public:
  virtual EventSentEvent& OnEventSent() = 0;
  virtual void SendEvent(const IEvent& event) = 0;
};

// A source of parameter values.
class IAnalyticsParametersProvider {
 public:
  virtual ~IAnalyticsParametersProvider() = default;
  virtual std::vector<std::string> ParametersId() const = 0;
  // The parameter's value now.
  virtual ParameterValue GetValue(const std::string& key) = 0;
  // Repeatable: the service calls it once per id the provider supplies.
  virtual void Initialize() = 0;
};

}  // namespace quillast::analytics
