#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine::ui {

// One argument of a composite format: a whole number, a real number or a text.
using FormatArg = std::variant<std::int64_t, double, float, std::string>;

// Fills the items of a composite format, "{index}", "{index,alignment}", "{index:format}" or
// "{index,alignment:format}", with the arguments; "{{" and "}}" stand for single braces; a
// positive alignment pads on the left to that width, a negative one on the right. Number formats:
// "F<n>" fixed-point with n decimals (halves away from zero), "N<n>" the same with digits grouped
// by "," in threes, "D" a whole number, "G<n>" n significant digits, "E<n>" exponent notation, or
// a digit pattern such as "0", "0.0" or "#,##0.##" with literal text around it. Without a format a
// whole number prints plainly and a real one as the shortest text that reads back the same, with
// a point under any locale. None when the format does not parse or names a missing argument.
std::optional<std::string> TryFormat(std::string_view format,
                                     std::initializer_list<FormatArg> args);

// One number by a format as above ("F0", "N0"); none for an unknown format.
std::optional<std::string> FormatNumber(double value, std::string_view format);

// Rounds to the nearest whole number, a tie to the even one (0.5 -> 0, 1.5 -> 2, 12.5 -> 12).
std::int64_t RoundHalfToEven(double value);

}  // namespace engine::ui
