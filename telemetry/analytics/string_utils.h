#pragma once

#include <string>
#include <string_view>

namespace quillast::analytics {

// Text helpers of the authoring tools.
struct StringUtils {
  // True when the text is not empty and starts with a digit.
  static bool IsFirstLetterNumber(std::string_view source);
  // Splits at underscore, hyphen and space, upper-cases each piece's first letter, joins.
  static std::string ToPascalCase(std::string_view source);
  static std::string ToPascalCase(std::string_view source, std::string_view delimiters);
  // The empty text for an empty one; otherwise the first character upper-cased.
  static std::string ToUpperFirstLetter(std::string_view source);
};

}  // namespace quillast::analytics
