#pragma once

#include <string>
#include <vector>

namespace quillast::analytics {

// Writes the source of a class of string constants, one per value, named by the value in Pascal
// case ("D" in front when it starts with a digit). Values are escaped inside their quotes; a
// value whose name is not an identifier fails with std::invalid_argument naming it.
struct ConstantsClassCodeGenerator {
  // The authoring form: "public static class <name>\n{" + "\n    public const string <member> =
  // \"<value>\";" per constant + "\n}".
  static std::string Generate(const std::string& className,
                              const std::vector<std::string>& constants);
  // The same constants as a C++ struct: "struct <name>\n{" + "\n    static constexpr const char*
  // <member> = \"<value>\";" per constant + "\n};".
  static std::string GenerateCppStruct(const std::string& className,
                                       const std::vector<std::string>& constants);
  // The member name of one value.
  static std::string MemberName(const std::string& value);
  // The value as it goes between the quotes: quotes, backslashes and control characters
  // escaped, in C++ or in the authoring form.
  static std::string Escape(const std::string& value, bool cpp);
};

}  // namespace quillast::analytics
