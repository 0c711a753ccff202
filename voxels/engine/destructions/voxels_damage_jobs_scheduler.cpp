/*
 * Schedules one sphere carve, blocks until it completes and moves the outcome into a list of the
 * caller's allocation kind.
 */
#include "voxels/engine/destructions/voxels_damage_jobs_scheduler.h"

#include <vector>

#include "engine/jobs/job_system.h"
#include "voxels/engine/destructions/jobs/damage_voxels_job.h"

namespace quillast::voxel_engine::destructions {

engine::tasks::Task<engine::jobs::NativeList<VoxelData>> VoxelsDamageJobsScheduler::Run(
    NativeArray3d<int32_t> voxels, int radius, glm::ivec3 localPoint, Allocator allocator) const {
  engine::jobs::NativeList<VoxelData> result(allocator);
  auto removed = std::make_shared<std::vector<VoxelData>>();
  jobs::DamageVoxelsJob job{radius, localPoint, std::move(voxels), removed.get()};
  // The job holds the removed list alive through the lambda until it completes.
  engine::jobs::Schedule([job, removed]() mutable { job.Execute(); }).Complete();
  // Must follow Complete, because the job appends to this vector while it runs. The order of
  // removal is kept.
  result.AddRange(*removed);
  co_return result;
}

}  // namespace quillast::voxel_engine::destructions
