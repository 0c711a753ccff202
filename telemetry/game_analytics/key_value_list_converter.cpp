#include "telemetry/game_analytics/key_value_list_converter.h"

#include <nlohmann/json.hpp>

namespace tarnwell::analytics {

// The pairs ("a", "1") and ("b", "[2]") give {"a":1,"b":[2]}, and an empty list gives {}. Keys are
// quoted and escaped, but each value must already be valid JSON.
std::string KeyValueListConverter::WriteJson(const std::any& value) {
  const List* list = std::any_cast<List>(&value);
  if (!list) return "";
  std::string out = "{";
  for (const auto& [key, raw] : *list) {
    // Only the opening brace is there before the first pair, so that one gets no comma.
    if (out.size() > 1) out += ",";
    out += nlohmann::json(key).dump() + ":" + raw;
  }
  return out + "}";
}

std::optional<KeyValueListConverter::List> KeyValueListConverter::ReadJson(const std::string&) {
  return std::nullopt;
}

}  // namespace tarnwell::analytics
