/*
 * Turns a parameter value into text by visiting the variant, and a nested map recurses through
 * MapText back into ToText.
 */
#include "telemetry/analytics/parameter_value.h"

#include <charconv>

namespace quillast::analytics {
namespace {

std::string FloatText(float value) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest digits that read back as the same float. It
  // adds no terminating zero, so the end comes from result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

std::string MapText(const ParameterMap* map) {
  if (!map) return "{}";
  std::string text = "{";
  bool first = true;
  for (const auto& [key, value] : *map) {
    if (!first) text += ", ";
    first = false;
    // Keys and values are neither quoted nor escaped: a = 1, b = true gives "{a: 1, b: True}".
    text += key + ": " + ToText(value);
  }
  return text + "}";
}

struct TextOf {
  std::string operator()(std::monostate) const { return {}; }
  std::string operator()(const std::string& value) const { return value; }
  std::string operator()(std::int32_t value) const { return std::to_string(value); }
  std::string operator()(float value) const { return FloatText(value); }
  std::string operator()(bool value) const { return value ? "True" : "False"; }
  std::string operator()(const std::shared_ptr<const ParameterMap>& value) const {
    return MapText(value.get());
  }
};

}  // namespace

std::string ToText(const ParameterValue& value) {
  return std::visit(TextOf{}, value);
}

}  // namespace quillast::analytics
