/*
 * Turns a list of strings into the source text of a class of string constants, in the authoring
 * form or as a C++ struct. Both generators run one builder and differ only in the language passed,
 * which picks the keywords, the closing and the escape form. A value is used twice: converted to a
 * member name, which has to pass the identifier check, and escaped as the literal. A name that
 * fails throws, so partial text is never returned.
 */
#include "telemetry/analytics/constants_class_code_generator.h"

#include <cstdio>
#include <stdexcept>

#include "telemetry/analytics/string_utils.h"

namespace quillast::analytics {
namespace {

enum class Language { Authoring, Cpp };

bool IsIdentifier(const std::string& name) {
  if (name.empty()) return false;
  const auto letter = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  };
  if (!letter(name.front())) return false;
  for (char c : name) {
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

// Quotes, backslashes and control characters escaped, so the value cannot end its literal.
std::string EscapeFor(const std::string& value, Language language) {
  std::string out;
  for (char c : value) {
    // Taken as unsigned, bytes from 0x80 up fail both tests below and are copied unchanged, so
    // UTF-8 text survives where char is signed.
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (u < 0x20 || u == 0x7f) {
      char code[8];
      // Octal takes at most three digits, so a following digit cannot join the escape.
      std::snprintf(code, sizeof(code), language == Language::Cpp ? "\\%03o" : "\\u%04x", u);
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

void RequireIdentifier(const std::string& name, const std::string& what) {
  if (!IsIdentifier(name)) {
    throw std::invalid_argument(what + " \"" + EscapeFor(name, Language::Cpp) +
                                "\", which is not an identifier.");
  }
}

// Each member brings its own leading newline, so an empty list still gives a complete class: Keys
// in C++ becomes "struct Keys", "{" and "};" on three lines.
std::string Build(const std::string& className, const std::vector<std::string>& constants,
                  Language language) {
  RequireIdentifier(className, "The class name is");
  const bool cpp = language == Language::Cpp;
  std::string text = (cpp ? "struct " : "public static class ") + className + "\n{";
  for (const std::string& value : constants) {
    text += cpp ? "\n    static constexpr const char* " : "\n    public const string ";
    text += ConstantsClassCodeGenerator::MemberName(value) + " = \"" + EscapeFor(value, language) +
            "\";";
  }
  return text + (cpp ? "\n};" : "\n}");
}

}  // namespace

std::string ConstantsClassCodeGenerator::MemberName(const std::string& value) {
  // The D goes on before the conversion: 7day is converted as D7day, because an identifier cannot
  // start with a digit.
  const std::string name =
      StringUtils::ToPascalCase(StringUtils::IsFirstLetterNumber(value) ? "D" + value : value);
  RequireIdentifier(name,
                    "Constant \"" + EscapeFor(value, Language::Cpp) + "\" gives the member name");
  return name;
}

std::string ConstantsClassCodeGenerator::Escape(const std::string& value, bool cpp) {
  return EscapeFor(value, cpp ? Language::Cpp : Language::Authoring);
}

std::string ConstantsClassCodeGenerator::Generate(const std::string& className,
                                                  const std::vector<std::string>& constants) {
  return Build(className, constants, Language::Authoring);
}

std::string ConstantsClassCodeGenerator::GenerateCppStruct(
    const std::string& className, const std::vector<std::string>& constants) {
  return Build(className, constants, Language::Cpp);
}

}  // namespace quillast::analytics
