#pragma once

#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::analytics {

// Writes a list of (key, value) pairs as one JSON object whose values are JSON already: each
// value goes in as it stands, unquoted. Other values write nothing; reading gives nothing.
class KeyValueListConverter {
 public:
  using List = std::vector<std::pair<std::string, std::string>>;

  static bool CanConvert(const std::any& value) { return value.type() == typeid(List); }
  // "" for a value of another type.
  static std::string WriteJson(const std::any& value);
  static std::optional<List> ReadJson(const std::string& text);
};

}  // namespace tarnwell::analytics
