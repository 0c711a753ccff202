/*
 * Tests whether two voxel grids still touch by running the connection kernel as a job and
 * returning the answer through a coroutine. The scheduler copies both grids, yields frame by frame
 * until the job ends, then reads the one-entry result and frees all three buffers. Between calls
 * it keeps just the last job handle, behind which a later test can be queued.
 */
#include "voxels/engine/structure/check_clusters_connection_job.h"

#include "engine/jobs/job_system.h"
#include "engine/scene/transform.h"
#include "engine/tasks/scheduler.h"
#include "voxels/engine/destruction/destructable_voxels.h"
#include "voxels/engine/structure/connection_kernel.h"

namespace quillast::voxel_engine::destructions::jobs {
namespace {

VoxelCells CellsOf(const NativeArray3d<int32_t>& grid) {
  // VoxelCells takes a mutable pointer, so const is cast away; the kernel functions called with
  // this view only read the cells.
  return VoxelCells{grid.SizeX(), grid.SizeY(), grid.SizeZ(), const_cast<int32_t*>(grid.Data())};
}

}  // namespace

void CheckClustersConnectionJob::Execute() {
  Result[0] =
      ClustersTouch(CellsOf(ChunkOneData), ChunkOnePos, CellsOf(ChunkTwoData), ChunkTwoPos) ? 1 : 0;
}

bool CheckClustersConnectionJob::IsVoxelInner(const NativeArray3d<int32_t>& voxels, int32_t x,
                                              int32_t y, int32_t z) {
  return jobs::IsVoxelInner(CellsOf(voxels), x, y, z);
}

engine::tasks::Task<bool> CheckClustersConnectionJobsScheduler::Run(DestructableVoxels& clusterA,
                                                                    DestructableVoxels& clusterB,
                                                                    bool waitPrevious) {
  return Run(clusterA.GetVoxelsContainer()->Data, clusterA.GetTransform().LocalPosition(),
             clusterB.GetVoxelsContainer()->Data, clusterB.GetTransform().LocalPosition(),
             waitPrevious);
}

engine::tasks::Task<bool> CheckClustersConnectionJobsScheduler::Run(
    const NativeArray3d<int32_t>& gridA, glm::vec3 positionA, const NativeArray3d<int32_t>& gridB,
    glm::vec3 positionB, bool waitPrevious) {
  CheckClustersConnectionJob job;
  job.Result = engine::jobs::NativeArray<uint8_t>(1, engine::jobs::Allocator::Persistent);
  job.ChunkOneData = gridA.Copy();
  job.ChunkTwoData = gridB.Copy();
  job.ChunkOnePos = positionA;
  job.ChunkTwoPos = positionB;
  // An empty handle means no dependency: the new job waits only when `waitPrevious` is set and the
  // last job is still unfinished.
  const engine::jobs::JobHandle dependency =
      _lastJobHandle.IsCompleted() || !waitPrevious ? engine::jobs::JobHandle() : _lastJobHandle;
  const engine::jobs::JobHandle handle = engine::jobs::Schedule(job, dependency);
  _lastJobHandle = handle;
  // Nothing of the scheduler is touched after the first frame: its owner may be gone by then.
  while (!handle.IsCompleted()) co_await engine::tasks::NextFrame();
  handle.Complete();
  // Copied out first, because the next line releases the buffer it lives in.
  const bool connected = job.Result[0] != 0;
  job.Result.Dispose();
  job.ChunkOneData.Dispose();
  job.ChunkTwoData.Dispose();
  co_return connected;
}

}  // namespace quillast::voxel_engine::destructions::jobs
