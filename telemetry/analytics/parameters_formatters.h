#pragma once

#include "telemetry/analytics/i_event.h"

namespace quillast::analytics {

// Changes nothing: the service's formatter when none is given.
class EmptyParametersFormatter final : public IParametersFormatter {
 public:
  std::shared_ptr<ParameterMap> Format(
      const std::shared_ptr<ParameterMap>& parameters) const override;
};

// Packs every parameter into one, "data", holding the whole map.
class JsonAllToOnePackingFormatter final : public IParametersFormatter {
 public:
  std::shared_ptr<ParameterMap> Format(
      const std::shared_ptr<ParameterMap>& parameters) const override;
};

}  // namespace quillast::analytics
