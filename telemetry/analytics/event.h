#pragma once

#include <memory>
#include <string>

#include "telemetry/analytics/i_event.h"

namespace quillast::analytics {

// The package's event: id, type, parameters and its profile's custom attributes.
class Event final : public IEvent {
 public:
  Event(std::string id, analytics::EventType type, const ParameterMap& parameters,
        const StringMap& customAttributes);
  // Takes the prepared map without copying it.
  Event(std::string id, analytics::EventType type, ParameterMap&& parameters,
        const StringMap& customAttributes);

  const std::string& Id() const override { return id_; }
  analytics::EventType EventType() const override { return type_; }
  const ParameterMap& Parameters() const override { return *parameters_; }
  const StringMap& CustomAttributes() const override { return customAttributes_; }
  void Merge(const IEvent& event) override;
  void ReformatParameters(const IParametersFormatter& parametersFormatter) override;
  // "Analytic Event:\nId: <id>,Parameters:,\n" then "Key: <id>, Value: <value>\n" per parameter.
  std::string ToString() const override;

 private:
  std::string id_;
  analytics::EventType type_;
  std::shared_ptr<ParameterMap> parameters_;
  StringMap customAttributes_;
};

}  // namespace quillast::analytics
