/*
 * Checks number and text formatting as plain functions with no world or state. TryFormat fills the
 * items of a format string, FormatNumber applies one spec to a number, and RoundHalfToEven rounds
 * by its own rule. Whatever cannot be formatted gives an empty optional instead of partial text.
 */
#include "engine/ui/text_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace engine::ui {
namespace {

TEST(TextFormat, FillsItemsWithTheirSpecs) {
  EXPECT_EQ(TryFormat("{0:F0}/{1:F0}", {37.6, 100.0}), "38/100");
  EXPECT_EQ(TryFormat("{0}%", {std::int64_t{38}}), "38%");
  EXPECT_EQ(TryFormat("+{0}", {std::int64_t{5}}), "+5");
  EXPECT_EQ(TryFormat("{1} {0} {1}", {std::int64_t{1}, std::string("a")}), "a 1 a");
  // Doubled braces are literal ones, so this reads as an opening brace, the item and a closing
  // brace.
  EXPECT_EQ(TryFormat("{{{0}}}", {std::int64_t{7}}), "{7}");
  EXPECT_EQ(TryFormat("{0:N0}", {std::int64_t{12500}}), "12,500");
  EXPECT_EQ(TryFormat("{0:F2}", {2.5}), "2.50");
  EXPECT_EQ(TryFormat("no items", {}), "no items");
}

TEST(TextFormat, AlignmentDigitPatternsAndShortestReals) {
  // A positive width pads on the left, a negative one on the right.
  EXPECT_EQ(TryFormat("{0,5}|{1,-3}|", {std::int64_t{42}, std::string("a")}), "   42|a  |");
  // A 0 always prints a digit and a # only when there is one to show, so the second decimal is
  // left out.
  EXPECT_EQ(TryFormat("{0:#,##0.0#} m", {1234.5}), "1,234.5 m");
  EXPECT_EQ(TryFormat("{0:#.##}", {0.5}), ".5");
  // The value rounds to zero and must lose its sign as well.
  EXPECT_EQ(TryFormat("{0:0.0}", {-0.04}), "0.0");
  // Three digits are too few for a value with exponent 3, so G3 switches to scientific notation.
  EXPECT_EQ(TryFormat("{0:G3}|{0:E2}", {1234.5}), "1.23E+03|1.23E+03");
  // The float is written with its own shortest digits; widened to double it would read
  // 12.600000381469727.
  EXPECT_EQ(TryFormat("{0}", {12.6f}), "12.6");
  EXPECT_EQ(TryFormat("{0}", {0.1}), "0.1");
  for (const char* bad : {"{0,}", "{0,x}", "{0:0x0}", "{0:0.0.0}", "{0:0%}"}) {
    EXPECT_EQ(TryFormat(bad, {1.0}), std::nullopt) << bad;
  }
}

TEST(TextFormat, FixedPointRoundsHalvesAwayFromZero) {
  // Here 2.5 gives 3 and -2.5 gives -3, while -0.4 becomes a zero without a minus.
  const std::pair<double, const char*> rows[] = {{0.5, "1"},         {1.5, "2"},  {2.5, "3"},
                                                 {-2.5, "-3"},       {-0.4, "0"}, {37.4, "37"},
                                                 {1e9, "1000000000"}};
  for (auto [value, text] : rows) EXPECT_EQ(FormatNumber(value, "F0"), text) << value;
}

TEST(TextFormat, GroupedNumbers) {
  const std::pair<double, const char*> rows[] = {{0, "0"},
                                                 {999, "999"},
                                                 {1000, "1,000"},
                                                 {12500, "12,500"},
                                                 {2147483647, "2,147,483,647"},
                                                 {-1234, "-1,234"},
                                                 {-999, "-999"},
                                                 {1234.5, "1,235"}};
  for (auto [value, text] : rows) EXPECT_EQ(FormatNumber(value, "N0"), text) << value;
  EXPECT_EQ(FormatNumber(1234.5, "N1"), "1,234.5");
}

TEST(TextFormat, RoundsTiesToEven) {
  // Only exact halves go to the even neighbour: 12.5 gives 12 and 37.5 gives 38. F0 differs, as it
  // turns 0.5 into 1.
  const std::pair<double, std::int64_t> rows[] = {{0.5, 0},  {1.5, 2},   {12.5, 12}, {37.5, 38},
                                                  {-0.5, 0}, {-1.5, -2}, {12.4, 12}, {12.6, 13}};
  for (auto [value, rounded] : rows) EXPECT_EQ(RoundHalfToEven(value), rounded) << value;
}

TEST(TextFormat, AFormatThatDoesNotParseGivesNone) {
  for (const char* bad : {"{0", "0}", "{1}", "{x}", "{}", "{0:Q}", "{0:F99}", "{-1}"}) {
    EXPECT_EQ(TryFormat(bad, {std::int64_t{1}}), std::nullopt) << bad;
  }
  // A numeric spec on a string makes the whole format fail.
  EXPECT_EQ(TryFormat("{0:F0}", {std::string("text")}), std::nullopt);
  EXPECT_EQ(FormatNumber(1.0 / 0.0, "F0"), std::nullopt);
}

}  // namespace
}  // namespace engine::ui
