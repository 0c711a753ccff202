#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/jobs/job_handle.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "voxels/engine/allocator.h"
#include "voxels/engine/fracture/fracture_data.h"
#include "voxels/engine/native_array3d.h"

namespace quillast::voxel_engine::destructions::jobs {

// Runs the fracture jobs of one fracture object, each after the previous one, and hands each
// result back on the main thread. Completion is polled once per frame; the main thread never
// waits for a running job unless the run is cancelled.
class VoxelsFractureJobsScheduler {
 public:
  // `voxels` shares its cells with the caller's grid: they are changed in place, and the caller
  // must neither read nor write them until the task has ended. A cancelled run yields Empty.
  engine::tasks::Task<FractureData> Run(NativeArray3d<int32_t> voxels, int32_t radius,
                                        int32_t minSize, int32_t maxSize, bool collapseHangingParts,
                                        glm::ivec3 localPoint, Allocator allocator,
                                        engine::tasks::CancellationToken cancellationToken);

  // True while the last scheduled job has not finished.
  bool IsRunning() const { return !_lastJobHandle.IsCompleted(); }
  const engine::jobs::JobHandle& LastJobHandle() const { return _lastJobHandle; }

 private:
  engine::jobs::JobHandle _lastJobHandle;
};

}  // namespace quillast::voxel_engine::destructions::jobs
