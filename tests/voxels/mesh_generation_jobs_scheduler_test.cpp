#include "voxels/engine/jobs/mesh_generation_jobs_scheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "busy_workers.h"
#include "engine/tasks/scheduler.h"
#include "voxels/engine/jobs/voxel_mesher.h"
#include "voxels/engine/voxel_descriptor.h"

namespace quillast::voxel_engine::jobs {
namespace {

using engine::tasks::Scheduler;

// Background jobs may take a while on a busy machine: wait in real time, frame by frame.
template <class T>
T RunFrames(engine::tasks::Task<T>& task) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
    Scheduler::Main().Tick(0.016f, 0.016f);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_TRUE(task.IsCompleted());
  return task.Result();
}

NativeArray3d<int32_t> Noise(int size, unsigned seed) {
  NativeArray3d<int32_t> grid(size, size, size);
  std::mt19937 rng(seed);
  for (int32_t& w : grid.Cells()) w = (rng() & 1) ? VoxelDescriptor::Make(rng() % 3 * 60, 9, 9) : 0;
  return grid;
}

TEST(MeshGenerationJobsSchedulerTest, BuildsANewDynamicMeshThenRefillsTheSameOne) {
  MeshGenerationJobsScheduler scheduler;
  auto grid = Noise(9, 1);
  auto task = scheduler.RunAsync(grid, {}, nullptr);
  for (int32_t& w : grid.Cells()) w = 0;  // the job meshes the grid as it was at the start
  MeshPtr mesh = RunFrames(task);
  ASSERT_TRUE(mesh);
  EXPECT_TRUE(mesh->IsDynamic());
  engine::render::MeshData expected;
  GenerateVoxelMesh(Noise(9, 1).Cells(), 9, 9, 9, expected);
  EXPECT_EQ(mesh->Vertices(), expected.Positions);
  EXPECT_EQ(mesh->Indices(), expected.Indices);
  EXPECT_EQ(mesh->Normals().size(), mesh->Vertices().size());
  EXPECT_EQ(mesh->GetBounds().Max(), glm::vec3(9, 9, 9));

  NativeArray3d<int32_t> one(1, 1, 1);
  one(0, 0, 0) = VoxelDescriptor::Make(5, 5, 5);
  auto again = scheduler.RunAsync(one, {}, mesh);
  EXPECT_EQ(RunFrames(again), mesh);
  EXPECT_EQ(mesh->VertexCount(), 24);
  EXPECT_EQ(mesh->GetBounds().Size(), glm::vec3(1, 1, 1));
}

// Waits frame by frame until `first` has ended; each frame it holds the main thread for a while,
// so the workers finish every queued job between the polls of the runs started before and after.
engine::tasks::Task<> StallEachFrameUntil(const engine::tasks::Task<MeshPtr>* first) {
  while (!first->IsCompleted()) {
    co_await engine::tasks::NextFrame();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
  }
}

TEST(MeshGenerationJobsSchedulerTest, RunsOfOneSchedulerFinishInOrder) {
  MeshGenerationJobsScheduler scheduler;
  auto big = Noise(48, 2);
  NativeArray3d<int32_t> small(1, 1, 1);
  small(0, 0, 0) = VoxelDescriptor::Make(5, 5, 5);
  auto first = scheduler.RunAsync(big, {}, nullptr);
  auto stall = StallEachFrameUntil(&first);
  auto second = scheduler.RunAsync(small, {}, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!second.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
    Scheduler::Main().Tick(0.016f, 0.016f);
    if (second.IsCompleted()) {
      EXPECT_TRUE(first.IsCompleted());
    }
  }
  ASSERT_TRUE(second.IsCompleted());
  RunFrames(stall);  // it looks at `first`, so it must end before this test does
  EXPECT_GT(RunFrames(first)->VertexCount(), 24);
  EXPECT_EQ(RunFrames(second)->VertexCount(), 24);
}

TEST(MeshGenerationJobsSchedulerTest, ACancelledRunYieldsNoMeshAndLeavesTheGivenMeshAlone) {
  MeshGenerationJobsScheduler scheduler;
  auto mesh = scheduler.Run(Noise(2, 3), nullptr);
  const auto vertices = mesh->Vertices();
  const uint64_t version = mesh->Version();
  engine::tasks::CancellationSource cts;
  quillast::voxel_engine::testing::BusyWorkers busy;  // the job cannot finish before the cancel
  auto task = scheduler.RunAsync(Noise(16, 4), cts.Token(), mesh);
  ASSERT_FALSE(task.IsCompleted());
  cts.Cancel();
  busy.Release();
  EXPECT_EQ(RunFrames(task), nullptr);
  EXPECT_EQ(mesh->Vertices(), vertices);
  EXPECT_EQ(mesh->Version(), version);
}

}  // namespace
}  // namespace quillast::voxel_engine::jobs
