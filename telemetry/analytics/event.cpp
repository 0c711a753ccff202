/*
 * Keeps an event's parameters in a map behind a shared pointer, which merging changes in place and
 * formatting replaces as a whole. The copying constructor copies the map and delegates to the
 * moving one.
 */
#include "telemetry/analytics/event.h"

namespace quillast::analytics {

Event::Event(std::string id, analytics::EventType type, const ParameterMap& parameters,
             const StringMap& customAttributes)
    : Event(std::move(id), type, ParameterMap(parameters), customAttributes) {}

Event::Event(std::string id, analytics::EventType type, ParameterMap&& parameters,
             const StringMap& customAttributes)
    : id_(std::move(id)),
      type_(type),
      parameters_(std::make_shared<ParameterMap>(std::move(parameters))),
      customAttributes_(customAttributes) {}

// Only parameters are taken over; this event's id, type and custom attributes stay.
void Event::Merge(const IEvent& event) {
  for (const auto& [key, value] : event.Parameters()) parameters_->Set(key, value);
}

void Event::ReformatParameters(const IParametersFormatter& parametersFormatter) {
  std::shared_ptr<ParameterMap> formatted = parametersFormatter.Format(parameters_);
  // A null result becomes an empty map, because Parameters and ToString dereference the pointer
  // without a test.
  parameters_ = formatted ? std::move(formatted) : std::make_shared<ParameterMap>();
}

std::string Event::ToString() const {
  std::string text = "Analytic Event:\nId: " + id_ + ",Parameters:,\n";
  for (const auto& [key, value] : *parameters_) {
    text += "Key: " + key + ", Value: " + ToText(value) + "\n";
  }
  return text;
}

}  // namespace quillast::analytics
