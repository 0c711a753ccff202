#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/jobs/job_handle.h"
#include "engine/jobs/native_array.h"
#include "engine/tasks/task.h"
#include "voxels/engine/native_array3d.h"

namespace quillast::voxel_engine::destructions {
class DestructableVoxels;
}

namespace quillast::voxel_engine::destructions::jobs {

// Decides on a worker whether two cluster grids, laid out in voxel units under one parent, still
// touch. Works on private copies of both grids.
struct CheckClustersConnectionJob {
  static constexpr float Epsilon = 0.01f;

  NativeArray3d<int32_t> ChunkOneData;
  NativeArray3d<int32_t> ChunkTwoData;
  glm::vec3 ChunkOnePos{0};
  glm::vec3 ChunkTwoPos{0};
  engine::jobs::NativeArray<uint8_t> Result;  // one entry, 0 at start

  void Execute();
  static bool IsVoxelInner(const NativeArray3d<int32_t>& voxels, int32_t x, int32_t y, int32_t z);
};

// Runs link tests, polling each once per frame on the main thread.
class CheckClustersConnectionJobsScheduler {
 public:
  // True when the two clusters' voxels still touch: their containers' grids at the clusters'
  // local positions.
  engine::tasks::Task<bool> Run(DestructableVoxels& clusterA, DestructableVoxels& clusterB,
                                bool waitPrevious);
  // True when the two grids, at their local positions, still touch. Each grid is copied now, so
  // later damage does not disturb the test.
  engine::tasks::Task<bool> Run(const NativeArray3d<int32_t>& gridA, glm::vec3 positionA,
                                const NativeArray3d<int32_t>& gridB, glm::vec3 positionB,
                                bool waitPrevious);

 private:
  engine::jobs::JobHandle _lastJobHandle;
};

}  // namespace quillast::voxel_engine::destructions::jobs
