/*
 * Runs the two structure checks, whether two clusters touch and whether a grid is still one piece,
 * as scheduled tasks. Each test schedules its tasks first, ticks frames until they complete and
 * only then reads the results, since a task need not be complete when Run returns.
 */
#include <gtest/gtest.h>

#include "engine/tasks/scheduler.h"
#include "tests/voxels/support/frames.h"
#include "voxels/engine/structure/check_clusters_connection_job.h"
#include "voxels/engine/structure/check_voxels_chunks_integrity_job.h"

namespace quillast::voxel_engine::destructions::jobs {
namespace {

using quillast::voxel_engine::testing::RunFrames;

NativeArray3d<int32_t> Filled(int32_t sx, int32_t sy, int32_t sz) {
  NativeArray3d<int32_t> grid(sx, sy, sz);
  for (int32_t i = 0; i < grid.Length(); ++i) grid[i] = 1;
  return grid;
}

TEST(CheckClustersConnectionJobsScheduler, JudgesTheGridsAsTheyWereWhenScheduled) {
  NativeArray3d<int32_t> a = Filled(2, 2, 2), b = Filled(2, 2, 2);
  CheckClustersConnectionJobsScheduler scheduler;
  // With a at the origin and b moved by 2, the cells of a at x=1 border those of b at x=2, so the
  // clusters touch.
  auto touching = scheduler.Run(a, {0, 0, 0}, b, {2, 0, 0}, false);
  // Emptying b after scheduling does not change this test.
  for (int32_t i = 0; i < b.Length(); ++i) b[i] = 0;
  auto apart = scheduler.Run(a, {0, 0, 0}, b, {2, 0, 0}, true);
  RunFrames(touching);
  RunFrames(apart);
  EXPECT_TRUE(touching.Result());
  EXPECT_FALSE(apart.Result());
}

TEST(VoxelsIntegrityJobsScheduler, WholeWhenTheFirstPieceHoldsTheCount) {
  NativeArray3d<int32_t> grid(5, 1, 1);
  grid(0, 0, 0) = grid(1, 0, 0) = grid(3, 0, 0) = 1;
  // Cells 0 and 1 form the first piece and cell 3 stands alone past the gap: two cells are short
  // of the 3 asked here but meet the 2 asked next.
  auto split = VoxelsIntegrityJobsScheduler::Run(grid, 3);
  auto whole = VoxelsIntegrityJobsScheduler::Run(grid, 2);
  NativeArray3d<int32_t> empty(3, 3, 3);
  auto nothing = VoxelsIntegrityJobsScheduler::Run(empty, 0);
  RunFrames(split);
  RunFrames(whole);
  RunFrames(nothing);
  EXPECT_FALSE(split.Result());
  EXPECT_TRUE(whole.Result());
  EXPECT_TRUE(nothing.Result());  // all voxels gone counts as whole
  EXPECT_EQ(grid(0, 0, 0), 1);    // the test works on a copy
}

}  // namespace
}  // namespace quillast::voxel_engine::destructions::jobs
