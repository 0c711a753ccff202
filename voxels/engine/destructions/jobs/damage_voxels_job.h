#pragma once

#include <cstdint>
#include <vector>

#include <glm/ext/vector_int3.hpp>

#include "voxels/engine/native_array3d.h"
#include "voxels/engine/voxel_data.h"

namespace quillast::voxel_engine::destructions::jobs {

// Removes every solid cell (x, y, z) of `voxels` whose offset (i, j, k) from `center` satisfies
// i*i + j*j + k*k <= radius*radius, appending one VoxelData per removed cell to `result` in the
// order x, then y, then z ascending. A negative radius removes nothing; a centre outside the grid
// is allowed. Only the part of the sphere's box inside the grid is visited, and squares are
// 64-bit, so any int radius is safe. Returns the number of cells removed.
int CarveSphere(NativeArray3d<int32_t>& voxels, int radius, const glm::ivec3& center,
                std::vector<VoxelData>& result);

// The carve as a job record: the grid is shared with its owner (no copy) and changed in place.
struct DamageVoxelsJob {
  int Radius = 0;
  glm::ivec3 LocalPoint{0};
  NativeArray3d<int32_t> Voxels;
  std::vector<VoxelData>* Result = nullptr;

  void Execute();
};

}  // namespace quillast::voxel_engine::destructions::jobs
