/*
 * Fills composite format strings such as "{0,6:F1}" and formats single numbers. TryFormat copies
 * literal text, and for each item ParseIndex reads index and alignment, Apply turns the argument
 * into text and Align pads it. Apply picks Plain for an empty format, Standard for a letter with
 * optional digits and Custom for a digit pattern. Fixed does the rounding for both "F" and "N"
 * formats and patterns. Failure travels up as an empty optional, so a caller gets the whole text
 * or none of it.
 */
#include "engine/ui/text_format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine::ui {
namespace {

// "1234567" -> "1,234,567" (digits only, no sign).
std::string GroupThousands(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  out.reserve(n + n / 3);
  for (std::size_t i = 0; i < n; ++i) {
    // A comma goes in wherever the digits left are a multiple of three: for seven digits that is
    // before positions 1 and 4.
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

// Fixed-point text with `decimals` digits after the point, halves rounded away from zero.
std::string Fixed(double value, int decimals, bool grouped) {
  const double scale = std::pow(10.0, decimals);
  double scaled = std::round(std::fabs(value) * scale);
  // The sign is dropped when the rounded value is zero: -0.004 with two decimals prints "0.00",
  // not "-0.00".
  const bool negative = std::signbit(value) && scaled != 0.0;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
  std::string digits = buffer;
  // Pads so that at least one digit is left before the point: 0.05 with two decimals scales to
  // "5", becomes "005" and splits into "0" and "05".
  if (static_cast<int>(digits.size()) <= decimals) {
    digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
  }
  std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  std::string out = negative ? "-" : "";
  out += grouped ? GroupThousands(whole) : whole;
  if (decimals > 0) out += "." + digits.substr(whole.size());
  return out;
}

// Shortest text that reads back as the same number, with a point under any locale.
template <typename Real>
std::string Shortest(Real value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string Plain(const FormatArg& arg) {
  if (const auto* i = std::get_if<std::int64_t>(&arg)) return std::to_string(*i);
  if (const auto* s = std::get_if<std::string>(&arg)) return *s;
  // Floats are kept apart from doubles up to this point: 0.1f prints "0.1", while the same value
  // widened to double would need many more digits to read back.
  if (const auto* f = std::get_if<float>(&arg)) return Shortest(*f);
  return Shortest(std::get<double>(arg));
}

// "G<n>" and "E<n>": n significant digits, or exponent notation with n decimals.
std::optional<std::string> Scientific(const FormatArg& arg, double value, char kind,
                                      int precision) {
  char buffer[400];
  if (kind == 'G') {
    // "G" without a precision, or "G0", falls back to the plain text, which also keeps a whole
    // number exact.
    if (precision <= 0) return Plain(arg);
    std::snprintf(buffer, sizeof buffer, "%.*G", precision, value);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.*E", precision < 0 ? 6 : precision, value);
  }
  return std::string(buffer);
}

// A letter and up to two digits of precision: "F2", "N0", "D", "G", "E3".
std::optional<std::string> Standard(const FormatArg& arg, double value, std::string_view format) {
  const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
  // Stays -1 when no digits follow the letter; Scientific reads that as plain text for "G" and as
  // six decimals for "E".
  int precision = -1;
  if (format.size() > 1) {
    const auto [end, error] =
        std::from_chars(format.data() + 1, format.data() + format.size(), precision);
    if (error != std::errc() || end != format.data() + format.size() || precision > 99) {
      return std::nullopt;
    }
  }
  // Prints from the argument itself rather than from value, because a double can't hold every
  // 64-bit integer. A real number with "D" falls through to FormatNumber, which knows no "D" and
  // returns none.
  if (kind == 'D' && std::holds_alternative<std::int64_t>(arg)) {
    return std::to_string(std::get<std::int64_t>(arg));
  }
  if (kind == 'G' || kind == 'E') return Scientific(arg, value, kind, precision);
  return FormatNumber(value, format);
}

// A digit pattern ("0", "0.0", "#,##0.##") with plain literal text around it: '0' a digit always
// shown, '#' one shown only when it carries a value, ',' in the whole part groups thousands.
std::optional<std::string> Custom(std::string_view format, double value) {
  // Everything from the first to the last digit placeholder is the pattern, and what lies outside
  // is literal. In "Lv 0.0" the prefix is "Lv " and the pattern "0.0".
  const std::size_t first = format.find_first_of("0#");
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t last = format.find_last_of("0#");
  const std::string_view prefix = format.substr(0, first);
  const std::string_view pattern = format.substr(first, last + 1 - first);
  const std::string_view suffix = format.substr(last + 1);
  for (std::string_view literal : {prefix, suffix}) {
    // These characters are refused in the literal text rather than copied, so a prefix containing
    // even a plain letter e makes the format fail.
    if (literal.find_first_of("0#.,%'\"\\;Ee{}") != std::string_view::npos) return std::nullopt;
  }
  if (pattern.find_first_not_of("0#.,") != std::string_view::npos) return std::nullopt;
  const std::size_t point = pattern.find('.');
  if (point != std::string_view::npos && pattern.find('.', point + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view whole = pattern.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
  if (fraction.find(',') != std::string_view::npos || fraction.size() > 15) return std::nullopt;
  const int decimals = static_cast<int>(fraction.size());
  // Without a '0' in the fraction, find_last_of returns npos, and adding 1 wraps it to 0, so every
  // decimal is optional. "0#" gives 1.
  const int minDecimals = static_cast<int>(fraction.find_last_of('0') + 1);
  const bool grouped = whole.find(',') != std::string_view::npos;
  const bool leadingZero = whole.find('0') != std::string_view::npos;

  std::string text = Fixed(std::fabs(value), decimals, grouped);
  // Optional decimals are first printed, then stripped of trailing zeros: with "#,##0.##", 1234.5
  // goes from "1,234.50" to "1,234.5", and 1234 goes from "1,234.00" to "1,234", losing the point
  // too.
  if (decimals > minDecimals) {
    const std::size_t keep = text.find('.') + 1 + static_cast<std::size_t>(minDecimals);
    while (text.size() > keep && text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // Without a '0' before the point a lone leading zero goes, so "#.0" shows 0.5 as ".5".
  if (!leadingZero && text.rfind("0", 0) == 0) text.erase(0, 1);
  // Tests the finished text rather than value, so a negative number that rounds to zero gets no
  // minus: -0.01 with "0.0" prints "0.0". Fixed received the absolute value, which leaves the sign
  // to be added here alone.
  const bool zero = text.find_first_of("123456789") == std::string::npos;
  return std::string(prefix) + (value < 0 && !zero ? "-" : "") + text + std::string(suffix);
}

std::optional<std::string> Apply(const FormatArg& arg, std::string_view format) {
  if (format.empty()) return Plain(arg);
  // Text arguments take no format, and infinities and NaN print only without one.
  if (std::holds_alternative<std::string>(arg)) return std::nullopt;
  double value = 0.0;
  if (const auto* i = std::get_if<std::int64_t>(&arg)) value = static_cast<double>(*i);
  if (const auto* f = std::get_if<float>(&arg)) value = *f;
  if (const auto* d = std::get_if<double>(&arg)) value = *d;
  if (!std::isfinite(value)) return std::nullopt;
  // The digit check separates "F2" from a pattern with a literal prefix such as "Lv 0", which
  // starts with a letter too but belongs to Custom.
  const bool letter = std::isalpha(static_cast<unsigned char>(format[0])) &&
                      (format.size() == 1 || std::isdigit(static_cast<unsigned char>(format[1])));
  return letter ? Standard(arg, value, format) : Custom(format, value);
}

// "index" or "index,alignment" (spaces allowed around the alignment); none when it does not parse.
std::optional<std::pair<std::size_t, int>> ParseIndex(std::string_view item) {
  int alignment = 0;
  if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
    std::string_view width = item.substr(comma + 1);
    while (!width.empty() && width.front() == ' ') width.remove_prefix(1);
    while (!width.empty() && width.back() == ' ') width.remove_suffix(1);
    // from_chars skips no spaces, hence the trimming above. Comparing end with the end of the text
    // rejects trailing characters: "0, -8" gives index 0 and alignment -8, while "0,8x" gives
    // none.
    const auto [end, error] = std::from_chars(width.data(), width.data() + width.size(), alignment);
    if (width.empty() || error != std::errc() || end != width.data() + width.size()) {
      return std::nullopt;
    }
    item = item.substr(0, comma);
  }
  while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
  if (item.empty() || error != std::errc() || end != item.data() + item.size()) {
    return std::nullopt;
  }
  return std::pair{index, alignment};
}

// Pads to |alignment| characters: on the left for a positive alignment, on the right otherwise.
std::string Align(std::string text, int alignment) {
  const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
  // Alignment is a minimum width: longer text is never cut, and 0 leaves the text as it is.
  if (text.size() >= width) return text;
  const std::string pad(width - text.size(), ' ');
  return alignment > 0 ? pad + text : text + pad;
}

}  // namespace

std::optional<std::string> FormatNumber(double value, std::string_view format) {
  if (format.empty() || !std::isfinite(value)) return std::nullopt;
  const char kind = format[0];
  if (kind != 'F' && kind != 'f' && kind != 'N' && kind != 'n') return std::nullopt;
  int decimals = 2;
  if (format.size() > 1) {
    const auto [end, error] =
        std::from_chars(format.data() + 1, format.data() + format.size(), decimals);
    if (error != std::errc() || end != format.data() + format.size() || decimals > 15) {
      return std::nullopt;
    }
  }
  return Fixed(value, decimals, kind == 'N' || kind == 'n');
}

std::int64_t RoundHalfToEven(double value) {
  const double floor = std::floor(value);
  const double rest = value - floor;
  // Looks at the floor, which also works below zero: -1.5 has floor -2, which is even, and stays
  // -2, while -0.5 has floor -1, which is odd, and goes up to 0. The result must fit 64 bits for
  // the cast to be defined.
  const bool floorIsEven = std::fmod(floor, 2.0) == 0.0;
  const double rounded = rest < 0.5 || (rest == 0.5 && floorIsEven) ? floor : floor + 1.0;
  return static_cast<std::int64_t>(rounded);
}

std::optional<std::string> TryFormat(std::string_view format,
                                     std::initializer_list<FormatArg> args) {
  const std::vector<FormatArg> list(args);
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out.push_back('}');
        ++i;
        continue;
      }
      return std::nullopt;
    }
    if (c != '{') {
      out.push_back(c);
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      ++i;
      continue;
    }
    // The item ends at the first closing brace, so a number format can't contain one. For
    // "{0,6:F1}" and 2.5, ParseIndex gets "0,6", Apply gets "F1" and returns "2.5", and Align puts
    // three spaces in front.
    const std::size_t close = format.find('}', i);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view item = format.substr(i + 1, close - i - 1);
    const std::size_t colon = item.find(':');
    const auto index = ParseIndex(item.substr(0, colon));
    if (!index || index->first >= list.size()) return std::nullopt;
    const std::string_view itemFormat =
        colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
    const auto text = Apply(list[index->first], itemFormat);
    if (!text) return std::nullopt;
    out += Align(*text, index->second);
    // Moves to the closing brace; the loop's own increment then steps past it.
    i = close;
  }
  return out;
}

}  // namespace engine::ui
