#include "engine/ui/text_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace engine::ui {
namespace {

// "1234567" -> "1,234,567" (digits only, no sign).
std::string GroupThousands(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  out.reserve(n + n / 3);
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

// Fixed-point text with `decimals` digits after the point, halves rounded away from zero.
std::string Fixed(double value, int decimals, bool grouped) {
  const double scale = std::pow(10.0, decimals);
  double scaled = std::round(std::fabs(value) * scale);
  const bool negative = std::signbit(value) && scaled != 0.0;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
  std::string digits = buffer;
  if (static_cast<int>(digits.size()) <= decimals) {
    digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
  }
  std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  std::string out = negative ? "-" : "";
  out += grouped ? GroupThousands(whole) : whole;
  if (decimals > 0) out += "." + digits.substr(whole.size());
  return out;
}

std::string Plain(const FormatArg& arg) {
  if (const auto* i = std::get_if<std::int64_t>(&arg)) return std::to_string(*i);
  if (const auto* s = std::get_if<std::string>(&arg)) return *s;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", std::get<double>(arg));
  return buffer;
}

std::optional<std::string> Apply(const FormatArg& arg, std::string_view format) {
  if (format.empty()) return Plain(arg);
  if (std::holds_alternative<std::string>(arg)) return std::nullopt;
  const double value = std::holds_alternative<std::int64_t>(arg)
                           ? static_cast<double>(std::get<std::int64_t>(arg))
                           : std::get<double>(arg);
  if ((format == "D" || format == "d") && std::holds_alternative<std::int64_t>(arg)) {
    return std::to_string(std::get<std::int64_t>(arg));
  }
  return FormatNumber(value, format);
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
    const std::size_t close = format.find('}', i);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view item = format.substr(i + 1, close - i - 1);
    const std::size_t colon = item.find(':');
    const std::string_view indexText = item.substr(0, colon);
    std::size_t index = 0;
    const auto [end, error] =
        std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    if (indexText.empty() || error != std::errc() || end != indexText.data() + indexText.size() ||
        index >= list.size()) {
      return std::nullopt;
    }
    const std::string_view itemFormat =
        colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
    const auto text = Apply(list[index], itemFormat);
    if (!text) return std::nullopt;
    out += *text;
    i = close;
  }
  return out;
}

}  // namespace engine::ui
