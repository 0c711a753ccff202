#include "voxels/engine/jobs/mesh_generation_jobs_scheduler.h"

#include "engine/jobs/job_system.h"
#include "engine/tasks/scheduler.h"
#include "voxels/engine/jobs/voxel_mesh_generation_job.h"

namespace quillast::voxel_engine::jobs {
namespace {

VoxelMeshGenerationJob MakeJob(const NativeArray3d<int32_t>& voxels) {
  VoxelMeshGenerationJob job;
  job.SizeX = voxels.SizeX();
  job.SizeY = voxels.SizeY();
  job.SizeZ = voxels.SizeZ();
  job.Voxels = voxels.AllocateNativeDataCopy(Allocator::Persistent);
  job.MeshData = std::make_shared<engine::render::MeshData>();
  return job;
}

MeshPtr Apply(VoxelMeshGenerationJob& job, MeshPtr mesh) {
  if (!mesh) {
    mesh = std::make_shared<engine::render::Mesh>();
    mesh->MarkDynamic();
  } else {
    mesh->Clear();
  }
  mesh->ApplyAndDisposeWritableMeshData(*job.MeshData);
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  job.Dispose();
  return mesh;
}

// Marks a run ended however it leaves (result, cancellation or fault), so the next run goes on.
struct RunEnded {
  std::shared_ptr<bool> ended;
  ~RunEnded() { *ended = true; }
};

}  // namespace

engine::tasks::Task<MeshPtr> MeshGenerationJobsScheduler::RunAsync(
    const NativeArray3d<int32_t>& voxels, engine::tasks::CancellationToken cancellationToken,
    MeshPtr mesh) {
  VoxelMeshGenerationJob job = MakeJob(voxels);
  const engine::jobs::JobHandle after =
      _lastJobHandle.IsCompleted() ? engine::jobs::JobHandle{} : _lastJobHandle;
  const engine::jobs::JobHandle handle = engine::jobs::Schedule(job, after);
  _lastJobHandle = handle;
  // The jobs run in order, but the runs are polled one after another within a frame: a later run
  // could see its job done before an earlier run looks again, and hand out its mesh first. Each
  // run therefore also waits for the run started before it to end.
  const std::shared_ptr<const bool> previousEnded = std::move(_lastRunEnded);
  const auto ended = std::make_shared<bool>(false);
  _lastRunEnded = ended;
  const RunEnded markEnded{ended};

  auto previousDone = [&] { return !previousEnded || *previousEnded; };
  while (!previousDone() ||
         (!handle.IsCompleted() && !cancellationToken.IsCancellationRequested())) {
    co_await engine::tasks::NextFrame();
  }
  const bool cancelled = cancellationToken.IsCancellationRequested();
  handle.Complete();
  if (cancelled) {
    job.Dispose();
    co_return nullptr;
  }
  co_return Apply(job, std::move(mesh));
}

MeshPtr MeshGenerationJobsScheduler::Run(const NativeArray3d<int32_t>& voxels, MeshPtr mesh) {
  VoxelMeshGenerationJob job = MakeJob(voxels);
  engine::jobs::Schedule(job).Complete();
  return Apply(job, std::move(mesh));
}

}  // namespace quillast::voxel_engine::jobs
