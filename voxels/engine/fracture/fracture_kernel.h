#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "voxels/engine/fracture/fracture_data.h"
#include "voxels/engine/fracture/voxel_cells.h"

namespace quillast::voxel_engine::destructions::jobs {

// Growth limits of a debris cluster.
inline constexpr int32_t kDirectionsCount = 6;
inline constexpr int32_t kNeighbourSearchMaxTries = 5;
inline constexpr int32_t kSkipClusterTriesThresh = 12;
inline constexpr int32_t kAxisCount = 3;

// The fracture of one hit, over a grid edited in place. Break, then optionally the hanging-part
// pass. Results are appended to `clusters` (lengths) and `voxels` (back to back).
struct FractureParams {
  int32_t Radius = 0;
  int32_t MinSize = 0;
  int32_t MaxSize = 0;
  bool CollapseHangingVoxels = false;
  glm::ivec3 LocalPoint{0};
};

void FractureBreak(const FractureParams& params, VoxelCells grid, std::vector<int32_t>& clusters,
                   std::vector<FractureVoxelData>& voxels);

// The hanging-part pass: every 26-connected component without a voxel in the bottom layer is
// removed and appended as one cluster, in scan order (x outermost, z innermost), its voxels in
// breadth-first order from the first scanned cell. `marks` is scratch of one entry per cell.
void FractureCollapse(VoxelCells grid, std::span<uint8_t> marks, std::vector<int32_t>& clusters,
                      std::vector<FractureVoxelData>& voxels);

// The same pass exactly as first written: a mark per cell and a flood from every unvisited cell,
// grounded components included. Kept as the reference the fast pass is checked against.
void FractureCollapsePlain(VoxelCells grid, std::span<uint8_t> marks,
                           std::vector<int32_t>& clusters, std::vector<FractureVoxelData>& voxels);

}  // namespace quillast::voxel_engine::destructions::jobs
