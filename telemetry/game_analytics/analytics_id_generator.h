#pragma once

#include <string>

namespace tarnwell::analytics {

// Ids for analytics texts: a name in snake case with a number after it.
class AnalyticsIdGenerator {
 public:
  // "{text}_{number}" with the text in snake case; the number alone for an empty text.
  static std::string Generate(const std::string& stringData, int numericParanteter);
  // Lower case, every space an underscore.
  static std::string ConvertToSnakeCase(const std::string& input);
};

}  // namespace tarnwell::analytics
