/*
 * Allocates the result lists and the marks, chains a FractureVoxelsJob behind the previous one and
 * polls it frame by frame. The task owns both lists until it hands them over in the result.
 */
#include "voxels/engine/fracture/voxels_fracture_jobs_scheduler.h"

#include "engine/jobs/job_system.h"
#include "engine/tasks/scheduler.h"
#include "voxels/engine/fracture/fracture_voxels_job.h"

namespace quillast::voxel_engine::destructions::jobs {

engine::tasks::Task<FractureData> VoxelsFractureJobsScheduler::Run(
    NativeArray3d<int32_t> voxels, int32_t radius, int32_t minSize, int32_t maxSize,
    bool collapseHangingParts, glm::ivec3 localPoint, Allocator allocator,
    engine::tasks::CancellationToken cancellationToken) {
  FractureData result(allocator);
  FractureVoxelsJob job;
  job.Radius = radius;
  job.MinSize = minSize;
  job.MaxSize = maxSize;
  job.CollapseHangingVoxels = collapseHangingParts;
  job.LocalPoint = localPoint;
  job.Voxels = voxels;
  job.ResultClusters = result.ClustersLengths;
  job.ResultVoxels = result.Voxels;
  job.IntergrityCheck =
      engine::jobs::NativeArray<uint8_t>(voxels.Length(), engine::jobs::Allocator::Persistent);
  engine::jobs::NativeArray<uint8_t> marks = job.IntergrityCheck;
  // Depends on the previous job, so two runs of this scheduler do not edit the grid at the same
  // time.
  const engine::jobs::JobHandle handle = engine::jobs::Schedule(job, _lastJobHandle);
  _lastJobHandle = handle;
  // From here on nothing of this scheduler is touched: its owner may be gone when a frame
  // resumes the wait.
  while (!cancellationToken.IsCancellationRequested() && !handle.IsCompleted()) {
    co_await engine::tasks::NextFrame();
  }
  const bool cancelled = cancellationToken.IsCancellationRequested();
  try {
    // Called after a cancellation too: the job may still be writing to the lists and marks, so
    // they are disposed once it has ended. A failure of the job also comes out here.
    handle.Complete();
  } catch (...) {
    result.Dispose();
    marks.Dispose();
    throw;
  }
  marks.Dispose();
  // The cells may already be cut by now; cancelling withholds the result, not the edit.
  if (cancelled) {
    result.Dispose();
    co_return FractureData::Empty();
  }
  co_return result;
}

}  // namespace quillast::voxel_engine::destructions::jobs
