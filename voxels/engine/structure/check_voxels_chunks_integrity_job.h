#pragma once

#include <cstdint>

#include "engine/jobs/native_array.h"
#include "engine/tasks/task.h"
#include "voxels/engine/native_array3d.h"

namespace quillast::voxel_engine::destructions::jobs {

// Counts, on a worker, the piece (faces, edges and corners connected) that holds the first solid
// cell of a private copy of a grid.
struct CheckVoxelsChunksIntegrityJob {
  NativeArray3d<int32_t> Voxels;
  engine::jobs::NativeArray<int32_t> Result;  // one entry, 0 at start

  void Execute();
};

class VoxelsIntegrityJobsScheduler {
 public:
  // True when the first connected piece of `voxels` holds at least `integralCount` voxels. The
  // grid is copied now; the job is polled once per frame.
  static engine::tasks::Task<bool> Run(const NativeArray3d<int32_t>& voxels, int32_t integralCount);
};

}  // namespace quillast::voxel_engine::destructions::jobs
