/*
 * Checks the source text generated from lists of ids, and the string helpers that split and
 * capitalise words. The tests call static functions with fixed input and compare whole results, so
 * a change of spacing, quoting or line breaks shows up as a failure. Ids that cannot become an
 * identifier must be refused with an exact message.
 */
#include "telemetry/analytics/constants_class_code_generator.h"

#include <gtest/gtest.h>

#include "telemetry/analytics/string_utils.h"

namespace {

namespace qa = quillast::analytics;
using qa::ConstantsClassCodeGenerator;
using qa::StringUtils;

// Separators vanish and the letter after each is raised; a name that would begin with a digit gets
// a D in front. So "01_04_collected_voxels" becomes 0104CollectedVoxels and then
// D0104CollectedVoxels, while the empty part in "a__b" adds nothing.
TEST(ConstantsClassCodeGenerator, NamesMembersInPascalCaseWithADigitGuard) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"01_04_collected_voxels", "D0104CollectedVoxels"},
      {"01_05_police arrived", "D0105PoliceArrived"},
      {"initial_onboarding", "InitialOnboarding"},
      {"adjust-token", "AdjustToken"},
      {"SessionStart", "SessionStart"},
      {"a__b", "AB"}};
  for (const auto& [value, name] : cases)
    EXPECT_EQ(ConstantsClassCodeGenerator::MemberName(value), name);
}

TEST(ConstantsClassCodeGenerator, WritesTheClassText) {
  EXPECT_EQ(ConstantsClassCodeGenerator::Generate("FunnelsIds", {"test_funnel", "01_x"}),
            "public static class FunnelsIds\n{\n    public const string TestFunnel = "
            "\"test_funnel\";\n    public const string D01X = \"01_x\";\n}");
  // With no ids the braces follow each other directly, with no blank line between them.
  EXPECT_EQ(ConstantsClassCodeGenerator::Generate("Empty", {}), "public static class Empty\n{\n}");
  EXPECT_EQ(ConstantsClassCodeGenerator::GenerateCppStruct("Ids", {"a_b"}),
            "struct Ids\n{\n    static constexpr const char* AB = \"a_b\";\n};");
}

TEST(ConstantsClassCodeGenerator, EscapesValuesAndRefusesNamesThatAreNotIdentifiers) {
  // With true the control character comes out as three octal digits, which is the most an octal
  // escape takes, so the 7 after \001 stays a character of its own. The input literal is split
  // because "\x017" would be read as one hex escape.
  EXPECT_EQ(ConstantsClassCodeGenerator::Escape("say \"hi\"\\now\n\x01"
                                                "7",
                                                true),
            "say \\\"hi\\\"\\\\now\\n\\0017");
  EXPECT_EQ(ConstantsClassCodeGenerator::Escape("\t\x01", false), "\\t\\u0001");
  // The messages show both id and name in escaped form, so a line break in an id appears as \n and
  // the message stays on one line.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a.b", "Constant \"a.b\" gives the member name \"A.b\", which is not an identifier."},
      {"x\";} evil(); //",
       "Constant \"x\\\";} evil(); //\" gives the member name \"X\\\";}Evil();//\", which is not "
       "an identifier."},
      {"", "Constant \"\" gives the member name \"\", which is not an identifier."},
      {"line\nbreak",
       "Constant \"line\\nbreak\" gives the member name \"Line\\nbreak\", which "
       "is not an identifier."}};
  for (const auto& [value, message] : cases) {
    try {
      ConstantsClassCodeGenerator::Generate("Ids", {"fine", value});
      // Reached only if nothing was thrown, and then names the id that was accepted.
      ADD_FAILURE() << value;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  // The struct's own name is checked as well, even when there are no ids to write.
  EXPECT_THROW(ConstantsClassCodeGenerator::GenerateCppStruct("Bad Name", {}),
               std::invalid_argument);
}

TEST(StringUtils, SplitsCapitalisesAndJoins) {
  EXPECT_EQ(StringUtils::ToPascalCase("big tower-top_floor"), "BigTowerTopFloor");
  EXPECT_EQ(StringUtils::ToPascalCase("a.b", "."), "AB");
  EXPECT_EQ(StringUtils::ToPascalCase("_x"), "X");
  EXPECT_EQ(StringUtils::ToUpperFirstLetter(""), "");
  // Only the first letter changes; the rest keep their case. Empty text is allowed: it stays empty
  // here and counts as not starting with a number below.
  EXPECT_EQ(StringUtils::ToUpperFirstLetter("aBC"), "ABC");
  EXPECT_TRUE(StringUtils::IsFirstLetterNumber("0a"));
  EXPECT_FALSE(StringUtils::IsFirstLetterNumber(""));
  EXPECT_FALSE(StringUtils::IsFirstLetterNumber("a0"));
}

}  // namespace
