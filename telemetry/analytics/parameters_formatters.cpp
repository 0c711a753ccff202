/*
 * Both formatters avoid copying the parameters: one returns the pointer it was given, the other
 * shares that map under a single key.
 */
#include "telemetry/analytics/parameters_formatters.h"

namespace quillast::analytics {

std::shared_ptr<ParameterMap> EmptyParametersFormatter::Format(
    const std::shared_ptr<ParameterMap>& parameters) const {
  return parameters;
}

std::shared_ptr<ParameterMap> JsonAllToOnePackingFormatter::Format(
    const std::shared_ptr<ParameterMap>& parameters) const {
  auto packed = std::make_shared<ParameterMap>();
  // A map {a: 1} becomes {data: {a: 1}}.
  packed->Add("data", std::shared_ptr<const ParameterMap>(parameters));
  return packed;
}

}  // namespace quillast::analytics
