/*
 * Builds ids by lowering a text, turning spaces into underscores and adding a number: "Main
 * Street" with 7 gives "main_street_7".
 */
#include "telemetry/game_analytics/analytics_id_generator.h"

#include <algorithm>
#include <cctype>

namespace tarnwell::analytics {

std::string AnalyticsIdGenerator::Generate(const std::string& stringData, int numericParanteter) {
  if (stringData.empty()) return std::to_string(numericParanteter);
  return ConvertToSnakeCase(stringData) + "_" + std::to_string(numericParanteter);
}

std::string AnalyticsIdGenerator::ConvertToSnakeCase(const std::string& input) {
  std::string out = input;
  // Taken as unsigned char because tolower is undefined for negative values other than EOF, which
  // a signed char can hold.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    return c == ' ' ? '_' : static_cast<char>(std::tolower(c));
  });
  return out;
}

}  // namespace tarnwell::analytics
