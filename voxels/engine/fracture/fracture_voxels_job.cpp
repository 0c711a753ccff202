/*
 * Runs the break pass and, if asked, the hanging pass on the grid behind Voxels, in that order
 * because the cells removed by the first decide what hangs in the second.
 */
#include "voxels/engine/fracture/fracture_voxels_job.h"

#include <vector>

namespace quillast::voxel_engine::destructions::jobs {

void FractureVoxelsJob::Execute() {
  if (!Voxels.IsCreated()) return;
  const VoxelCells grid{Voxels.SizeX(), Voxels.SizeY(), Voxels.SizeZ(), Voxels.Data()};
  std::vector<int32_t> clusters;
  std::vector<FractureVoxelData> voxels;
  FractureBreak(FractureParams{Radius, MinSize, MaxSize, CollapseHangingVoxels, LocalPoint}, grid,
                clusters, voxels);
  if (CollapseHangingVoxels) {
    if (IntergrityCheck.Length() < grid.Count()) {
      IntergrityCheck = engine::jobs::NativeArray<uint8_t>(static_cast<int>(grid.Count()),
                                                           engine::jobs::Allocator::TempJob);
    }
    FractureCollapse(grid, IntergrityCheck.AsSpan(), clusters, voxels);
  }
  // Both passes append to local vectors; the native lists are filled once at the end, lengths and
  // voxels in matching order.
  ResultClusters.AddRange(clusters);
  ResultVoxels.AddRange(voxels);
}

}  // namespace quillast::voxel_engine::destructions::jobs
