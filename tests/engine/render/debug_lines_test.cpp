/*
 * Checks that debug lines are kept per world and expire on that world's own clock, which Tick
 * moves forward.
 */
#include "engine/render/debug_lines.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace engine::render {
namespace {

TEST(DebugLines, ALineIsListedForItsDurationOnItsOwnWorldsClock) {
  scene::World world;
  scene::World other;
  DebugLines& lines = DebugLines::For(world);
  EXPECT_EQ(&DebugLines::For(world), &lines);
  EXPECT_NE(&DebugLines::For(other), &lines);

  lines.DrawLine({0, 0, 0}, {1, 0, 0}, Color(0, 1, 0), 1.0f);
  lines.DrawLine({0, 0, 0}, {0, 0, 1}, Color(0, 1, 0), 0.5f);
  lines.DrawLine({0, 0, 0}, {0, 1, 0}, Color::White(), 0.0f);  // this frame only
  ASSERT_EQ(lines.Count(), 3u);
  EXPECT_EQ(lines.Lines()[0].end, glm::vec3(1, 0, 0));
  EXPECT_EQ(DebugLines::For(other).Count(), 0u);

  world.Tick(0.25);
  EXPECT_EQ(lines.Count(), 2u);
  world.Tick(0.25);
  // A line goes only once the clock is past its duration: at 0.5 it still counts, at 0.75 it is
  // gone. Quarters add up exactly in binary, so this meets the boundary itself.
  EXPECT_EQ(lines.Count(), 2u);  // the half-second line lasts to its end
  world.Tick(0.25);
  EXPECT_EQ(lines.Count(), 1u);
  world.Tick(0.3);
  EXPECT_EQ(lines.Count(), 0u);
}

}  // namespace
}  // namespace engine::render
