/*
 * Tests fix the rules that other voxel code builds on: the cell order of the grid, what copies
 * share, which sizes are refused, and how a cell word splits into colour and face bits. The colour
 * and descriptor tests belong together, since the six face values fill exactly the low bits that
 * ResetFaces clears.
 */
#include "voxels/engine/native_array3d.h"

#include <gtest/gtest.h>

#include "voxels/engine/mesh_generator_utils.h"
#include "voxels/engine/voxel_descriptor.h"

namespace quillast::voxel_engine {
namespace {

TEST(NativeArray3dTest, IndexOrderIsXFastestThenYThenZ) {
  NativeArray3d<int32_t> grid(4, 5, 6);
  // 1 + 4 * (2 + 5 * 3) = 69. Stored assets and meshers that index cells directly depend on this
  // order.
  EXPECT_EQ(grid.CoordToIndex(1, 2, 3), 69);
  EXPECT_EQ(grid.Length(), 120);
  grid(1, 2, 3) = 7;
  EXPECT_EQ(grid.ToArray()[69], 7);
  EXPECT_TRUE(grid.IsCoordsValid(3, 4, 5));
  for (auto [x, y, z] :
       {std::tuple{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {4, 0, 0}, {0, 5, 0}, {0, 0, 6}}) {
    EXPECT_FALSE(grid.IsCoordsValid(x, y, z)) << x << " " << y << " " << z;
  }
}

TEST(NativeArray3dTest, CopiesShareCellsUntilCopiedAndDisposeLeavesSizesAtZero) {
  NativeArray3d<int32_t> grid(2, 2, 2);
  NativeArray3d<int32_t> alias = grid;
  NativeArray3d<int32_t> deep = grid.Copy(Allocator::TempJob);
  grid(1, 1, 1) = 5;
  EXPECT_EQ(alias(1, 1, 1), 5);
  EXPECT_EQ(deep(1, 1, 1), 0);

  grid.Dispose();
  EXPECT_FALSE(grid.IsCreated());
  EXPECT_EQ(grid.SizeX(), 0);
  EXPECT_EQ(grid.SizeY(), 0);
  EXPECT_EQ(grid.SizeZ(), 0);
  EXPECT_EQ(grid.Length(), 0);
  grid.Dispose();  // a second dispose does nothing
  // Dispose on one handle clears that handle only; the alias still reports its cells as created.
  EXPECT_TRUE(alias.IsCreated());
  EXPECT_FALSE(NativeArray3d<int32_t>().IsCreated());
}

TEST(NativeArray3dTest, RejectsBadSizesAndMismatchedArrays) {
  EXPECT_THROW(NativeArray3d<int32_t>(-1, 2, 2), std::invalid_argument);
  // The product is 2^33, which wraps to 0 in 32 bits, so the size check needs wider arithmetic.
  EXPECT_THROW(NativeArray3d<int32_t>(1 << 16, 1 << 16, 2), std::invalid_argument);
  EXPECT_THROW(NativeArray3d<int32_t>(65536, 65536, 65536), std::invalid_argument);
  const std::vector<int32_t> three{1, 2, 3};
  EXPECT_THROW(NativeArray3d<int32_t>(2, 1, 1, std::span<const int32_t>(three)),
               std::invalid_argument);
  NativeArray3d<int32_t> ok(3, 1, 1, std::span<const int32_t>(three));
  EXPECT_EQ(ok(2, 0, 0), 3);
}

TEST(MeshGeneratorUtilsTest, ColourAndSolidityRules) {
  const int32_t base = VoxelDescriptor::Make(10, 20, 30);
  // The words differ only in their low eight bits, which take no part in the colour comparison.
  EXPECT_TRUE(MeshGeneratorUtils::IsSameColor(base | 1, base | 128));
  // Two empty cells do not count as the same colour, which keeps empty space from being merged
  // into a face.
  EXPECT_FALSE(MeshGeneratorUtils::IsSameColor(0, 0));
  EXPECT_FALSE(MeshGeneratorUtils::IsSameColor(base, VoxelDescriptor::Make(10, 20, 31)));
  EXPECT_FALSE(MeshGeneratorUtils::IsSameColor(base, 0));

  const int32_t word = VoxelDescriptor::Make(255, 128, 64) | 0x3F;
  // The word is negative here, so this checks that colour extraction does not let sign bits leak
  // into a channel.
  ASSERT_LT(word, 0);
  EXPECT_EQ(MeshGeneratorUtils::VoxelColor(word), Color32(255, 128, 64, 255));

  std::vector<int32_t> words{255, 0x3F, 0, base | 0x21};
  MeshGeneratorUtils::ResetFaces(words);
  // Only the low six bits are cleared: 0xFF becomes 0xC0, and a word of 0x3F becomes 0, the same
  // as an empty cell.
  EXPECT_EQ(words, (std::vector<int32_t>{0xC0, 0, 0, base}));
}

TEST(VoxelDescriptorTest, FaceBitValues) {
  EXPECT_EQ(VoxelDescriptor::Front, 1);
  EXPECT_EQ(VoxelDescriptor::Top, 2);
  EXPECT_EQ(VoxelDescriptor::Right, 4);
  EXPECT_EQ(VoxelDescriptor::Left, 8);
  EXPECT_EQ(VoxelDescriptor::Back, 16);
  EXPECT_EQ(VoxelDescriptor::Down, 32);
}

}  // namespace
}  // namespace quillast::voxel_engine
