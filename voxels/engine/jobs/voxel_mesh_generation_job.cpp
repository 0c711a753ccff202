/*
 * Meshes the job's cells into its mesh data and drops its hold on both at disposal.
 */
#include "voxels/engine/jobs/voxel_mesh_generation_job.h"

#include "voxels/engine/jobs/voxel_mesher.h"

namespace quillast::voxel_engine::jobs {

void VoxelMeshGenerationJob::Execute() {
  const size_t cells = static_cast<size_t>(SizeX) * SizeY * SizeZ;
  // Without cells the sizes are zeroed too, because the mesher throws when word count and
  // dimensions disagree.
  GenerateVoxelMesh({Voxels.get(), Voxels ? cells : 0}, Voxels ? SizeX : 0, Voxels ? SizeY : 0,
                    Voxels ? SizeZ : 0, *MeshData);
}

void VoxelMeshGenerationJob::Dispose() {
  Voxels.reset();
  MeshData.reset();
}

}  // namespace quillast::voxel_engine::jobs
