#pragma once

#include <cstdint>

namespace quillast::voxel_engine::destructions::jobs {

// A view of a grid's cells in flat index order (x fastest, then y, then z), as the jobs see the
// storage they were given.
struct VoxelCells {
  int32_t SizeX = 0;
  int32_t SizeY = 0;
  int32_t SizeZ = 0;
  int32_t* Cells = nullptr;

  int64_t Count() const { return int64_t{SizeX} * SizeY * SizeZ; }
  bool IsCoordsValid(int32_t x, int32_t y, int32_t z) const {
    return x >= 0 && y >= 0 && z >= 0 && x < SizeX && y < SizeY && z < SizeZ;
  }
  int64_t CoordToIndex(int32_t x, int32_t y, int32_t z) const {
    return x + int64_t{SizeX} * (y + int64_t{SizeY} * z);
  }
  int32_t& At(int32_t x, int32_t y, int32_t z) const { return Cells[CoordToIndex(x, y, z)]; }
};

}  // namespace quillast::voxel_engine::destructions::jobs
