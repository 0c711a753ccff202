#pragma once

#include <cstdint>

#include <glm/ext/vector_int3.hpp>

#include "engine/jobs/native_list.h"
#include "engine/tasks/task.h"
#include "voxels/engine/allocator.h"
#include "voxels/engine/native_array3d.h"
#include "voxels/engine/voxel_data.h"

namespace quillast::voxel_engine::destructions {

// Runs the sphere carve as a job that the main thread completes at once.
class VoxelsDamageJobsScheduler {
 public:
  // Carves the sphere of `radius` cells around the cell `localPoint` out of `voxels` (the grid
  // itself, changed in place) and hands back the removed voxels in visiting order, in a new list
  // of the given allocation kind that the caller owns and disposes. The task is already complete
  // when Run returns.
  engine::tasks::Task<engine::jobs::NativeList<VoxelData>> Run(NativeArray3d<int32_t> voxels,
                                                               int radius, glm::ivec3 localPoint,
                                                               Allocator allocator) const;
};

}  // namespace quillast::voxel_engine::destructions
