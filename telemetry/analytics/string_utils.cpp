/*
 * Builds Pascal-case names by cutting text at delimiters and joining the pieces with their first
 * letters raised.
 */
#include "telemetry/analytics/string_utils.h"

#include <cctype>

namespace quillast::analytics {

bool StringUtils::IsFirstLetterNumber(std::string_view source) {
  // The cast matters: passing a negative char to isdigit is undefined.
  return !source.empty() && std::isdigit(static_cast<unsigned char>(source.front()));
}

std::string StringUtils::ToPascalCase(std::string_view source) {
  return ToPascalCase(source, "_- ");
}

std::string StringUtils::ToPascalCase(std::string_view source, std::string_view delimiters) {
  std::string result;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = source.find_first_of(delimiters, start);
    // For the last piece `end` is npos, and substr cuts the oversized count to what is left.
    // Adjacent delimiters give empty pieces that add nothing: "max__fps-low" becomes "MaxFpsLow".
    result += ToUpperFirstLetter(source.substr(start, end - start));
    if (end == std::string_view::npos) return result;
    start = end + 1;
  }
}

std::string StringUtils::ToUpperFirstLetter(std::string_view source) {
  std::string result(source);
  if (!result.empty()) {
    result.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(result.front())));
  }
  return result;
}

}  // namespace quillast::analytics
