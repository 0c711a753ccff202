/*
 * Checks the scheduler against the fracture kernel called directly. Run edits the caller's grid in
 * place and returns a task, which RunFrames drives to its end before the result is read. The
 * result owns its arrays and is released with Dispose. The tests also cover two runs on one grid
 * and a run whose token is already cancelled.
 */
#include "voxels/engine/fracture/voxels_fracture_jobs_scheduler.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/tasks/scheduler.h"
#include "tests/voxels/support/frames.h"
#include "voxels/engine/fracture/fracture_kernel.h"

namespace quillast::voxel_engine::destructions::jobs {
namespace {

using quillast::voxel_engine::testing::RunFrames;

NativeArray3d<int32_t> Solid(int32_t sx, int32_t sy, int32_t sz) {
  NativeArray3d<int32_t> grid(sx, sy, sz);
  // The fixed upper bits keep all cells non-zero, hence solid, and the low three bits vary with
  // the index, so voxels reported in another order or from other cells tend to show up in the
  // comparison.
  for (int32_t i = 0; i < grid.Length(); ++i) grid[i] = 0x11223300 | (i & 7);
  return grid;
}

TEST(VoxelsFractureJobsScheduler, RunGivesTheFractureOfTheGridInPlace) {
  NativeArray3d<int32_t> grid = Solid(16, 16, 16);
  // The copy has to be taken before Run, which changes grid itself; the kernel then works on the
  // copy as the reference.
  NativeArray3d<int32_t> expectedGrid = grid.Copy();
  std::vector<int32_t> clusters;
  std::vector<FractureVoxelData> voxels;
  const VoxelCells cells{16, 16, 16, expectedGrid.Data()};
  std::vector<uint8_t> marks(cells.Count(), 0);
  FractureBreak(FractureParams{3, 3, 10, true, {8, 0, 8}}, cells, clusters, voxels);
  FractureCollapse(cells, marks, clusters, voxels);

  VoxelsFractureJobsScheduler scheduler;
  auto task = scheduler.Run(grid, 3, 3, 10, true, {8, 0, 8}, Allocator::Persistent, {});
  RunFrames(task);
  ASSERT_TRUE(task.IsCompleted());
  FractureData result = task.Result();
  ASSERT_FALSE(result.IsEmpty());
  EXPECT_EQ(result.ClustersLengths.ToArray(), clusters);
  EXPECT_EQ(result.Voxels.ToArray(), voxels);
  EXPECT_EQ(grid.ToArray(), expectedGrid.ToArray());
  result.Dispose();
  EXPECT_TRUE(result.IsEmpty());
  result.Dispose();  // twice does nothing
}

TEST(VoxelsFractureJobsScheduler, ConsecutiveRunsFollowEachOther) {
  NativeArray3d<int32_t> grid = Solid(12, 12, 12);
  VoxelsFractureJobsScheduler scheduler;
  auto first = scheduler.Run(grid, 2, 3, 10, false, {6, 6, 6}, Allocator::Persistent, {});
  auto second = scheduler.Run(grid, 2, 3, 10, false, {6, 6, 6}, Allocator::Persistent, {});
  RunFrames(second);
  RunFrames(first);
  FractureData a = first.Result(), b = second.Result();
  EXPECT_GT(a.Voxels.Length(), 0);
  // The second hit found the sphere's centre already broken by the first.
  for (const FractureVoxelData& v : b.Voxels) EXPECT_NE(v.Position, glm::ivec3(6, 6, 6));
  a.Dispose();
  b.Dispose();
}

TEST(VoxelsFractureJobsScheduler, CancelledRunYieldsEmptyButKeepsTheJobsEdits) {
  NativeArray3d<int32_t> grid = Solid(8, 8, 8);
  engine::tasks::CancellationSource cts;
  VoxelsFractureJobsScheduler scheduler;
  // The token is cancelled before Run, yet the job still breaks the centre cell. Cancelling drops
  // the reported clusters but does not restore the grid, so a caller must treat the grid as
  // changed even when the result is empty.
  cts.Cancel();
  auto task = scheduler.Run(grid, 1, 1, 2, false, {4, 4, 4}, Allocator::Persistent, cts.Token());
  RunFrames(task);
  ASSERT_TRUE(task.IsCompleted());
  FractureData result = task.Result();
  EXPECT_TRUE(result.IsEmpty());
  result.Dispose();
  EXPECT_EQ(grid(4, 4, 4), 0);
  EXPECT_FALSE(scheduler.IsRunning());
}

}  // namespace
}  // namespace quillast::voxel_engine::destructions::jobs
