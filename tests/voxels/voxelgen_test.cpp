#include "tools/voxelgen/voxelgen.h"

#include <gtest/gtest.h>

namespace tarnwell::tools::voxelgen {
namespace {

TEST(VoxelgenTest, BuildingHasWallsFloorsWindowsRoofAndDoor) {
  BuildingPlan s = DefaultBuilding(12, 13, 10);
  const Grid g = Building(s);
  ASSERT_EQ(g.SizeX(), 12);
  EXPECT_EQ(g(5, 4, 5), s.FloorColor);  // a floor slab inside
  EXPECT_EQ(g(5, 6, 5), 0);             // the storey above it is hollow
  EXPECT_EQ(g(0, 0, 0), s.WallColor);   // corner
  EXPECT_EQ(g(5, 12, 5), s.RoofColor);  // top layer
  EXPECT_EQ(g(5, 1, 9), s.DoorColor);   // door in the front wall
  int windows = 0;
  for (int32_t w : g.Cells()) windows += w == s.WindowColor;
  EXPECT_GT(windows, 0);
  EXPECT_EQ(g(3, 5, 0), s.WindowColor);  // second storey, front row of the back wall
  EXPECT_THROW(Building(DefaultBuilding(2, 2, 2)), std::invalid_argument);
}

TEST(VoxelgenTest, ShellAndPropsAreMadeAsDescribed) {
  const Grid shell = StripedShell(6, {Color(1, 0, 0), Color(0, 0, 1)}, 2);
  EXPECT_EQ(shell(2, 2, 2), 0);
  EXPECT_EQ(shell(0, 1, 3), Color(1, 0, 0));
  EXPECT_EQ(shell(0, 2, 3), Color(0, 0, 1));
  for (PropKind kind : {PropKind::Lamp, PropKind::Bench, PropKind::Tree, PropKind::Kiosk}) {
    const Grid prop = Prop(kind);
    int solid = 0;
    for (int32_t w : prop.Cells()) solid += w != 0;
    EXPECT_GT(solid, 0) << PropName(kind);
  }
}

}  // namespace
}  // namespace tarnwell::tools::voxelgen
