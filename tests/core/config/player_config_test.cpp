/*
 * Checks the player size table and the blend behind it. The number of steps must match the table's
 * length; each entry is then interpolated between the configured minimum and maximum, with a
 * factor that goes from straight (0) to geometric (1).
 */
#include "core/config/player_config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using tarnwell::core::configs::PlayerConfig;

std::vector<float> Sizes(const PlayerConfig& c) {
  std::vector<float> sizes;
  for (const auto& e : c.SizeData) sizes.push_back(e.Size);
  return sizes;
}

TEST(PlayerConfig, SizeTableGrowsGeometricallyOrInEqualSteps) {
  PlayerConfig c;
  c.sizeMin = 1;
  c.sizeMax = 16;
  c.SizeData.resize(5);
  // From 1 to 16 in five entries, factor 1 multiplies by 2 each time, and factor 0 adds 15 / 4 =
  // 3.75.
  c.CalculateAnimationCurves(5, 1, {});
  const std::vector<float> geometric = Sizes(c);
  const std::vector<float> expectedGeometric{1, 2, 4, 8, 16};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(geometric[i], expectedGeometric[i], 1e-4f);
  c.CalculateAnimationCurves(5, 0, {});
  EXPECT_EQ(Sizes(c), (std::vector<float>{1, 4.75f, 8.5f, 12.25f, 16}));
  EXPECT_EQ(c.debugCurve.length(), 5);
  EXPECT_FLOAT_EQ(c.SizeData[4].CameraOffset.z, -50);
  EXPECT_FLOAT_EQ(c.SizeData[0].Mass, 60);
}

TEST(PlayerConfig, LengthMismatchChangesNothingAndIsLogged) {
  PlayerConfig c;
  c.SizeData.resize(3);
  std::vector<std::string> errors;
  // Three entries against four steps: one message, and the default size of 2.2 stays.
  c.CalculateAnimationCurves(4, 1, [&](const std::string& m) { errors.push_back(m); });
  EXPECT_EQ(errors, (std::vector<std::string>{"SizeData array length mismatch."}));
  EXPECT_EQ(c.SizeData[0].Size, 2.2f);
}

TEST(PlayerConfig, BlendStaysFiniteForOneStepAndRangesThroughZero) {
  struct Case {
    float x, xMin, xMax, yMin, yMax, factor, expected;
  };
  // A geometric blend needs the ratio yMax / yMin, which fails for a zero start and has no real
  // power when the signs differ; both fall back to the straight line.
  const Case cases[] = {
      {0, 0, 1, 1, 16, 1, 1},            // ordinary geometric start
      {0.5f, 0, 1, 1, 16, 1, 4},         // geometric middle
      {0.5f, 0, 1, 1, 16, 0.5f, 6.25f},  // half-way between straight 8.5 and geometric 4
      {0, 0, 0, 1, 16, 1, 1},            // one-point range: t = 0
      {0.5f, 0, 1, 0, 10, 1, 5},         // range starts at 0: straight
      {0.5f, 0, 1, -4, 4, 1, 0},         // range changes sign: straight
      {0.5f, 0, 1, -1, -16, 1, -4},      // all negative is still geometric
      {2, 0, 1, 1, 16, 0, 16},           // straight part clamped
  };
  for (const auto& c : cases) {
    const float v =
        PlayerConfig::GetInterpolatedValue(c.x, c.xMin, c.xMax, c.yMin, c.yMax, c.factor);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(v, c.expected, 1e-4f) << c.x << " in " << c.yMin << ".." << c.yMax;
  }
  PlayerConfig one;
  one.SizeData.resize(1);
  one.cameraMin = {0, 0, 0};
  // One step makes the range a single point, so the entry takes the minimum and nothing is divided
  // by zero.
  one.CalculateAnimationCurves(1, 1, {});
  EXPECT_FLOAT_EQ(one.SizeData[0].Size, one.sizeMin);
  EXPECT_FLOAT_EQ(one.SizeData[0].CameraOffset.z, 0);
}

}  // namespace
