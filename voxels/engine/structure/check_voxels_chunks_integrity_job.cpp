/*
 * Measures, in a job, the connected piece that holds a grid's first solid cell and compares its
 * size with an expected count.
 */
#include "voxels/engine/structure/check_voxels_chunks_integrity_job.h"

#include "engine/jobs/job_system.h"
#include "engine/tasks/scheduler.h"
#include "voxels/engine/structure/connection_kernel.h"

namespace quillast::voxel_engine::destructions::jobs {

void CheckVoxelsChunksIntegrityJob::Execute() {
  // A grid that was not created leaves Result at its starting 0.
  if (!Voxels.IsCreated()) return;
  Result[0] = static_cast<int32_t>(
      FirstPieceCount(VoxelCells{Voxels.SizeX(), Voxels.SizeY(), Voxels.SizeZ(), Voxels.Data()}));
}

engine::tasks::Task<bool> VoxelsIntegrityJobsScheduler::Run(const NativeArray3d<int32_t>& voxels,
                                                            int32_t integralCount) {
  CheckVoxelsChunksIntegrityJob job;
  job.Voxels = voxels.Copy();
  job.Result = engine::jobs::NativeArray<int32_t>(1, engine::jobs::Allocator::Persistent);
  const engine::jobs::JobHandle handle = engine::jobs::Schedule(job);
  while (!handle.IsCompleted()) co_await engine::tasks::NextFrame();
  handle.Complete();
  const int32_t count = job.Result[0];
  job.Voxels.Dispose();
  job.Result.Dispose();
  // With an integralCount of 100, a first piece of 60 cells gives false and one of 100 gives true;
  // an integralCount of 0 passes for any grid.
  co_return count >= integralCount;
}

}  // namespace quillast::voxel_engine::destructions::jobs
