#include "engine/render/color_json.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::render {
namespace {

// Scenes write colours as arrays, configuration assets as objects: both read the same.
TEST(ColorJson, ReadsArraysAndObjects) {
  struct Case {
    const char* text;
    Color expected;
  } cases[] = {
      {R"([0.1, 0.2, 0.3, 0.4])", {0.1f, 0.2f, 0.3f, 0.4f}},
      {R"({"r": 0.1, "g": 0.2, "b": 0.3, "a": 0.4})", {0.1f, 0.2f, 0.3f, 0.4f}},
      {R"({"g": 1})", {0.0f, 1.0f, 0.0f, 1.0f}},  // missing channels keep the defaults
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nlohmann::json::parse(c.text).get<Color>(), c.expected) << c.text;
  }
}

TEST(ColorJson, RefusesWhatIsNotAColour) {
  for (const char* text : {R"({"x": 1})", R"({"r": "red"})", R"([1, 2, 3])", R"("white")"}) {
    EXPECT_THROW(nlohmann::json::parse(text).get<Color>(), std::runtime_error) << text;
  }
}

TEST(ColorJson, WritesTheObjectFormItReads) {
  const Color c{0.25f, 0.5f, 0.75f, 1.0f};
  EXPECT_EQ(nlohmann::json(c).get<Color>(), c);
  EXPECT_TRUE(nlohmann::json(c).contains("r"));
}

}  // namespace
}  // namespace engine::render
