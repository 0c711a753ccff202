#pragma once

#include <cstdint>
#include <memory>

#include "engine/jobs/job_handle.h"
#include "engine/render/mesh.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "voxels/engine/native_array3d.h"

namespace quillast::voxel_engine::jobs {

using MeshPtr = std::shared_ptr<engine::render::Mesh>;

class IMeshGenerationJobScheduler {
 public:
  virtual ~IMeshGenerationJobScheduler() = default;
  // Meshes a snapshot of the grid on a worker and, back on the main thread, refills `mesh` (or a
  // new dynamic mesh when none is given). Polls once per frame; ends with nullptr when the token
  // is cancelled before the job is seen completed, leaving `mesh` untouched.
  virtual engine::tasks::Task<MeshPtr> RunAsync(const NativeArray3d<int32_t>& voxels,
                                                engine::tasks::CancellationToken cancellationToken,
                                                MeshPtr mesh) = 0;
  // The same, completed at once on the caller's behalf.
  virtual MeshPtr Run(const NativeArray3d<int32_t>& voxels, MeshPtr mesh) = 0;
};

// Chains the meshing jobs of one owner so that its runs finish in the order they were started.
class MeshGenerationJobsScheduler final : public IMeshGenerationJobScheduler {
 public:
  engine::tasks::Task<MeshPtr> RunAsync(const NativeArray3d<int32_t>& voxels,
                                        engine::tasks::CancellationToken cancellationToken,
                                        MeshPtr mesh) override;
  MeshPtr Run(const NativeArray3d<int32_t>& voxels, MeshPtr mesh) override;

 private:
  engine::jobs::JobHandle _lastJobHandle;
  // Set once the last run started has ended, so that runs end in the order they were started.
  std::shared_ptr<const bool> _lastRunEnded;
};

}  // namespace quillast::voxel_engine::jobs
