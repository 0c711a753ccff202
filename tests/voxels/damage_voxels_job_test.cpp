/*
 * Checks the sphere carve that empties voxels of a grid and lists what it removed, called
 * directly, through its job and through the scheduler. The grid is changed in place, and the order
 * of the list is part of what is checked. A plain triple loop serves as the reference: random
 * trials give both carves equal grids, then compare the lists and the cells left behind.
 */
#include "voxels/engine/destructions/jobs/damage_voxels_job.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "voxels/engine/mesh_generator_utils.h"
#include "voxels/engine/voxel_descriptor.h"

namespace quillast::voxel_engine::destructions::jobs {
namespace {

constexpr int32_t kGreen = VoxelDescriptor::Make(20, 220, 30);

NativeArray3d<int32_t> Full(int sx, int sy, int sz, int32_t word = kGreen) {
  NativeArray3d<int32_t> grid(sx, sy, sz);
  for (int32_t& w : grid.Cells()) w = word;
  return grid;
}

std::vector<glm::vec3> Positions(const std::vector<VoxelData>& removed) {
  std::vector<glm::vec3> out;
  for (const VoxelData& v : removed) out.push_back(v.Position);
  return out;
}

// The carve as first written: every offset of the (2R+1)^3 cube, in order.
std::vector<VoxelData> PlainCarve(NativeArray3d<int32_t>& grid, int r, glm::ivec3 c) {
  std::vector<VoxelData> out;
  if (r < 0) return out;
  for (int i = -r; i <= r; ++i) {
    for (int j = -r; j <= r; ++j) {
      for (int k = -r; k <= r; ++k) {
        // For a radius of 1, offset (1,0,0) gives 1 and stays, while (1,1,0) gives 2 and is
        // skipped, which leaves seven offsets.
        if (i * i + j * j + k * k > r * r) continue;
        const int x = c.x + i, y = c.y + j, z = c.z + k;
        // The bounds test comes first, so no cell outside the grid is read. A zero word is an
        // empty voxel and is not listed.
        if (!grid.IsCoordsValid(x, y, z) || grid(x, y, z) == 0) continue;
        // The colour is read before the next line clears the cell that holds it.
        out.push_back({glm::vec3(x, y, z), MeshGeneratorUtils::VoxelColor(grid(x, y, z))});
        grid(x, y, z) = 0;
      }
    }
  }
  return out;
}

TEST(DamageVoxelsJobTest, RemovalOrderAtACornerAndAtTheCentre) {
  auto corner = Full(3, 3, 3);
  std::vector<VoxelData> removed;
  EXPECT_EQ(CarveSphere(corner, 1, {0, 0, 0}, removed), 4);
  // Three of the seven offsets fall on index -1, so four voxels are left.
  EXPECT_EQ(Positions(removed),
            (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}}));

  auto cube = Full(3, 3, 3);
  removed.clear();
  DamageVoxelsJob job{1, {1, 1, 1}, cube, &removed};
  job.Execute();
  EXPECT_EQ(Positions(removed),
            (std::vector<glm::vec3>{
                {0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}, {1, 1, 2}, {1, 2, 1}, {2, 1, 1}}));
  EXPECT_EQ(cube(1, 1, 1), 0);  // the job changed the shared grid in place
  removed.clear();
  EXPECT_EQ(CarveSphere(cube, 1, {1, 1, 1}, removed), 0);
  EXPECT_TRUE(removed.empty());
}

TEST(DamageVoxelsJobTest, CountsByRadiusAndColoursIgnoreTheLowByte) {
  // Radius 2 gives 33: the centre, 6 offsets at squared distance 1, 12 at 2, 8 at 3 and 6 at 4.
  // Radius 3 around (4,4,4) spans 1 to 7, so the grid's edge cuts nothing off.
  for (auto [radius, count] : {std::pair{-1, 0}, {0, 1}, {1, 7}, {2, 33}, {3, 123}}) {
    auto grid = Full(9, 9, 9, kGreen | 0xFF);
    std::vector<VoxelData> removed;
    EXPECT_EQ(CarveSphere(grid, radius, {4, 4, 4}, removed), count) << "radius " << radius;
    for (const VoxelData& v : removed) EXPECT_EQ(v.Color, Color32(20, 220, 30, 255));
  }
}

TEST(DamageVoxelsJobTest, MatchesThePlainLoopOnRandomGridsAndCentres) {
  std::mt19937 rng(7);
  // The ranges reach past the 13x7x11 grid on both sides, so spheres lie inside, across the edge
  // or wholly outside, and -1 covers a negative radius.
  std::uniform_int_distribution<int> coord(-6, 18), rad(-1, 9), coin(0, 2);
  for (int trial = 0; trial < 200; ++trial) {
    NativeArray3d<int32_t> a(13, 7, 11);
    for (int32_t& w : a.Cells()) w = coin(rng) ? kGreen + coin(rng) : 0;
    // Copied before the first carve, so both versions start from equal cells.
    NativeArray3d<int32_t> b = a.Copy();
    const int r = rad(rng);
    const glm::ivec3 c(coord(rng), coord(rng), coord(rng));
    std::vector<VoxelData> fast;
    CarveSphere(a, r, c, fast);
    ASSERT_EQ(fast, PlainCarve(b, r, c)) << "trial " << trial;
    ASSERT_EQ(a.ToArray(), b.ToArray());
  }
}

TEST(DamageVoxelsJobTest, HugeRadiusAndFarCentresStayInsideTheGrid) {
  auto grid = Full(4, 5, 6);
  std::vector<VoxelData> removed;
  // All 4*5*6 cells go. The square of INT_MAX does not fit in 32 bits, so the plain loop cannot
  // serve as the reference here.
  EXPECT_EQ(CarveSphere(grid, INT_MAX, {2, 2, 2}, removed), 120);
  ASSERT_EQ(removed.size(), 120u);
  EXPECT_EQ(removed.front().Position, glm::vec3(0, 0, 0));
  EXPECT_EQ(removed[1].Position, glm::vec3(0, 0, 1));  // z innermost
  EXPECT_EQ(removed.back().Position, glm::vec3(3, 4, 5));

  auto far = Full(4, 4, 4);
  removed.clear();
  // From INT_MIN to cell 0 is 2^31 steps along x, one more than INT_MAX, so even the largest
  // radius misses the grid.
  EXPECT_EQ(CarveSphere(far, INT_MAX, {INT_MIN, INT_MAX, INT_MIN}, removed), 0);
  EXPECT_EQ(CarveSphere(far, 3, {100, 0, 0}, removed), 0);
  EXPECT_EQ(CarveSphere(far, 1, {-1, 0, 0}, removed), 1);  // only (0,0,0) reaches inside
  NativeArray3d<int32_t> none;
  EXPECT_EQ(CarveSphere(none, 5, {0, 0, 0}, removed), 0);
}

}  // namespace
}  // namespace quillast::voxel_engine::destructions::jobs

#include "voxels/engine/destructions/voxels_damage_jobs_scheduler.h"

namespace quillast::voxel_engine::destructions {
namespace {

TEST(VoxelsDamageJobsSchedulerTest, RunCarvesTheLiveGridAndIsCompleteAtOnce) {
  NativeArray3d<int32_t> grid(3, 3, 3);
  for (int32_t& w : grid.Cells()) w = VoxelDescriptor::Make(1, 2, 3);
  auto task = VoxelsDamageJobsScheduler().Run(grid, 1, {1, 1, 1}, Allocator::TempJob);
  ASSERT_TRUE(task.IsCompleted());
  auto removed = task.Result();
  EXPECT_EQ(removed.Length(), 7);
  // The centre is fourth in carve order, after (0,1,1), (1,0,1) and (1,1,0).
  EXPECT_EQ(removed[3].Position, glm::vec3(1, 1, 1));
  EXPECT_EQ(grid(1, 1, 1), 0);  // the grid itself was carved, not a copy
  removed.Dispose();
}

}  // namespace
}  // namespace quillast::voxel_engine::destructions
