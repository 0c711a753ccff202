#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "telemetry/analytics/ordered_map.h"

namespace quillast::analytics {

class ParameterMap;

// A parameter's value: absent, text, 32-bit integer, 32-bit float, bool or a nested map.
using ParameterValue = std::variant<std::monostate, std::string, std::int32_t, float, bool,
                                    std::shared_ptr<const ParameterMap>>;

// Parameter id to value, in insertion order.
class ParameterMap : public OrderedMap<ParameterValue> {
 public:
  using OrderedMap<ParameterValue>::OrderedMap;
};

// The value's ordinary text: text as it is, integers in decimal, floats in their shortest exact
// form ("0.5", "3"), "True" or "False", a nested map as "{key: value, ...}", absent as "".
std::string ToText(const ParameterValue& value);

}  // namespace quillast::analytics
