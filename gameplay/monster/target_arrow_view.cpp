#include "gameplay/monster/target_arrow_view.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "engine/ui/text.h"

namespace tarnwell::core::ecs::vulkrag {

namespace {

constexpr int kMaxPrecision = 99;

std::string Shortest(float value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string Fixed(double value, int decimals) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// Thousands separators in the integer digits of a plain fixed-point text.
std::string Grouped(const std::string& fixed) {
  const std::size_t start = fixed[0] == '-' ? 1 : 0;
  const std::size_t point = std::min(fixed.find('.'), fixed.size());
  std::string out = fixed.substr(0, start);
  for (std::size_t i = start; i < point; ++i) {
    out += fixed[i];
    const std::size_t left = point - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out + fixed.substr(point);
}

// "F2", "N0", "G", "E3": a letter and up to two digits of precision.
std::optional<std::string> Standard(std::string_view format, float value) {
  const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
  int precision = -1;
  if (format.size() > 1) {
    const auto [end, ec] =
        std::from_chars(format.data() + 1, format.data() + format.size(), precision);
    if (ec != std::errc() || end != format.data() + format.size() || precision > kMaxPrecision)
      return std::nullopt;
  }
  char buffer[400];
  switch (kind) {
    case 'F':
      return Fixed(value, precision < 0 ? 2 : precision);
    case 'N':
      return Grouped(Fixed(value, precision < 0 ? 2 : precision));
    case 'G':
      if (precision <= 0) return Shortest(value);
      std::snprintf(buffer, sizeof buffer, "%.*G", precision, static_cast<double>(value));
      return std::string(buffer);
    case 'E':
      std::snprintf(buffer, sizeof buffer, "%.*E", precision < 0 ? 6 : precision,
                    static_cast<double>(value));
      return std::string(buffer);
    default:
      return std::nullopt;
  }
}

// "0", "0.0", "#,##0.##" with plain literal text around the digits.
std::optional<std::string> Custom(std::string_view format, float value) {
  const std::size_t first = format.find_first_of("0#");
  if (first == std::string_view::npos) return std::nullopt;
  std::size_t last = format.find_last_of("0#");
  const std::string_view prefix = format.substr(0, first);
  const std::string_view pattern = format.substr(first, last + 1 - first);
  const std::string_view suffix = format.substr(last + 1);
  for (std::string_view literal : {prefix, suffix}) {
    if (literal.find_first_of("0#.,%'\"\\;Ee{}") != std::string_view::npos) return std::nullopt;
  }
  if (pattern.find_first_not_of("0#.,") != std::string_view::npos) return std::nullopt;
  const std::size_t point = pattern.find('.');
  if (point != std::string_view::npos && pattern.find('.', point + 1) != std::string_view::npos)
    return std::nullopt;
  const std::string_view whole = pattern.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
  if (fraction.find(',') != std::string_view::npos) return std::nullopt;
  const int decimals = static_cast<int>(fraction.size());
  const int minDecimals = static_cast<int>(fraction.find_last_of('0') + 1);
  const bool groups = whole.find(',') != std::string_view::npos;
  const bool leadingZero = whole.find('0') != std::string_view::npos;

  std::string text = Fixed(std::fabs(value), decimals);
  if (decimals > minDecimals) {
    std::size_t keep = text.find('.') + 1 + static_cast<std::size_t>(minDecimals);
    while (text.size() > keep && text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (groups) text = Grouped(text);
  if (!leadingZero && text.rfind("0", 0) == 0) text.erase(0, 1);
  const bool zero = text.find_first_of("123456789") == std::string::npos;
  return std::string(prefix) + (value < 0 && !zero ? "-" : "") + text + std::string(suffix);
}

std::optional<std::string> FormatItem(std::string_view format, float value) {
  if (format.empty()) return Shortest(value);
  if (std::isalpha(static_cast<unsigned char>(format[0])) &&
      (format.size() == 1 || std::isdigit(static_cast<unsigned char>(format[1]))))
    return Standard(format, value);
  return Custom(format, value);
}

}  // namespace

TargetArrowView::TargetArrowView(const TargetArrowView& other)
    : engine::scene::Behaviour(other),
      _distanceText(other._distanceText),
      _distanceFormat(other._distanceFormat),
      _target(other._target),
      _targetWorldOffset(other._targetWorldOffset),
      _isActive(other._isActive) {}

void TargetArrowView::DeclareFields(engine::serial::Fields<TargetArrowView>& fields) {
  fields.Add("_distanceText", &TargetArrowView::_distanceText)
      .Add("_distanceFormat", &TargetArrowView::_distanceFormat)
      .Add("_target", &TargetArrowView::_target)
      .Add("_targetWorldOffset", &TargetArrowView::_targetWorldOffset)
      .Add("_isActive", &TargetArrowView::_isActive);
}

// Items are "{0}", "{0,alignment}", "{0:format}" or "{0,alignment:format}"; "{{" and "}}" are
// literal braces.
std::optional<std::string> TargetArrowView::FormatComposite(std::string_view format, float value) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 >= format.size() || format[i + 1] != '}') return std::nullopt;
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    const std::size_t close = format.find('}', i);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view item = format.substr(i + 1, close - i - 1);
    std::string_view itemFormat;
    if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) {
      itemFormat = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int alignment = 0;
    if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
      std::string_view width = item.substr(comma + 1);
      while (!width.empty() && width.front() == ' ') width.remove_prefix(1);
      const auto [end, ec] = std::from_chars(width.data(), width.data() + width.size(), alignment);
      if (ec != std::errc() || end != width.data() + width.size()) return std::nullopt;
      item = item.substr(0, comma);
    }
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (item != "0") return std::nullopt;  // one argument: the distance
    std::optional<std::string> text = FormatItem(itemFormat, value);
    if (!text) return std::nullopt;
    const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    if (text->size() < width) {
      const std::string pad(width - text->size(), ' ');
      *text = alignment > 0 ? pad + *text : *text + pad;
    }
    out += *text;
    i = close;
  }
  return out;
}

void TargetArrowView::SetDistance(float closestTargetDistance) {
  std::optional<std::string> text = FormatComposite(_distanceFormat, closestTargetDistance);
  if (!text) {
    if (!formatReported_) {
      engine::scene::LogWarning("TargetArrowView " + GetGameObject().Path() +
                                ": the distance format \"" + _distanceFormat +
                                "\" does not parse; the label shows the distance alone");
      formatReported_ = true;
    }
    text = Shortest(closestTargetDistance);
  }
  if (auto* label = _distanceText.Get()) label->SetText(std::move(*text));
}

void TargetArrowView::LateUpdate() {
  const engine::scene::Transform* target = _target.Get();
  if (!target) return;
  engine::scene::Transform& own = GetTransform();
  const glm::vec3 d = target->Position() - own.Position();
  const glm::vec3 flat(d.x, 0.0f, d.z);
  if (glm::dot(flat, flat) <= 0.0f) return;
  own.SetRotation(engine::scene::LookRotation(flat));
}

}  // namespace tarnwell::core::ecs::vulkrag
