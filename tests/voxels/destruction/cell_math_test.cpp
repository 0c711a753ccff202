/*
 * Checks how world lengths and points become whole cells: a radius is divided by the cell size and
 * rounded up, a point is cut per component, and values an int32 cannot hold map to its limits.
 */
#include "voxels/engine/destruction/cell_math.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace quillast::voxel_engine::destructions {
namespace {

TEST(CellMath, RadiusInCells) {
  struct Case {
    float radius, cellSize;
    int32_t cells;
  };
  const Case cases[] = {
      {2.5f, 0.5f, 5},                     // a container scaled 0.5
      {2.5f, 1.0f, 3},   {0.3f, 1.0f, 1},  // anything between 0 and one cell
      {0.0f, 1.0f, 0},                     // the centre cell only
      {-1.0f, 1.0f, -1}, {3.0f, 2.0f, 2},  // toughness 2 at scale 1
  };
  for (const Case& c : cases) EXPECT_EQ(CellRadius(c.radius, c.cellSize), c.cells) << c.radius;
}

TEST(CellMath, RadiiThatAreNotFiniteCarveNothing) {
  // The lowest int32 stands for a quotient that is NaN or infinite, as 3 / 0 is. A finite quotient
  // that is merely too large, such as 1e20, saturates at the highest int32 instead.
  const int32_t none = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(CellRadius(std::numeric_limits<float>::quiet_NaN(), 1.0f), none);
  EXPECT_EQ(CellRadius(std::numeric_limits<float>::infinity(), 1.0f), none);
  EXPECT_EQ(CellRadius(3.0f, 0.0f), none);  // zero toughness or scale
  EXPECT_EQ(CellRadius(1e20f, 1.0f), std::numeric_limits<int32_t>::max());
}

TEST(CellMath, PointsTruncateTowardZero) {
  // -0.7 becomes cell 0; flooring would give -1.
  EXPECT_EQ(ToCell({-0.7f, 2.9f, 3.0f}), glm::ivec3(0, 2, 3));
  EXPECT_EQ(ToCell({-1.2f, 0.0f, 1e30f}), glm::ivec3(-1, 0, std::numeric_limits<int32_t>::max()));
  EXPECT_EQ(ToCell({NAN, 0, 0}).x, std::numeric_limits<int32_t>::min());
}

}  // namespace
}  // namespace quillast::voxel_engine::destructions
