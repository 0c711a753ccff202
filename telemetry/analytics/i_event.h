#pragma once

#include <memory>
#include <string>

#include "telemetry/analytics/analytics_types.h"
#include "telemetry/analytics/parameter_value.h"

namespace quillast::analytics {

// Reshapes an event's parameters just before delivery.
class IParametersFormatter {
 public:
  virtual ~IParametersFormatter() = default;
  // May return `parameters` itself.
  virtual std::shared_ptr<ParameterMap> Format(
      const std::shared_ptr<ParameterMap>& parameters) const = 0;
};

// An event ready for sending.
class IEvent {
 public:
  virtual ~IEvent() = default;
  virtual const std::string& Id() const = 0;
  virtual analytics::EventType EventType() const = 0;
  virtual const ParameterMap& Parameters() const = 0;
  // For back-ends: the attribution back-end reads its event token here.
  virtual const StringMap& CustomAttributes() const = 0;
  // Takes over the other event's parameters, overwriting same-named ones.
  virtual void Merge(const IEvent& event) = 0;
  virtual void ReformatParameters(const IParametersFormatter& parametersFormatter) = 0;
  virtual std::string ToString() const = 0;
};

}  // namespace quillast::analytics
