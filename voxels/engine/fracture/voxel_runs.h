#pragma once

#include <cstdint>
#include <vector>

#include "voxels/engine/fracture/voxel_cells.h"

namespace quillast::voxel_engine::destructions::jobs {

// Runs of solid cells along x, row by row (row = y + SizeY * z). Connectivity through faces,
// edges and corners is decided between runs rather than cells, so flooding a standing building
// costs one pass over its cells and a little more.
class VoxelRuns {
 public:
  struct Run {
    int32_t x0;
    int32_t x1;  // inclusive
    int32_t row;
  };

  void Build(VoxelCells grid);

  const std::vector<Run>& Runs() const { return runs_; }
  int32_t RowY(int32_t row) const { return row % sizeY_; }
  int32_t RowZ(int32_t row) const { return row / sizeY_; }
  // The run that holds cell (x, row), or -1.
  int32_t RunAt(int32_t x, int32_t row) const;

  // Labels every run with its 26-connected component. Returns the number of components; sets
  // grounded[c] when component c has a run in the bottom layer (y = 0).
  int32_t LabelComponents(std::vector<int32_t>& label, std::vector<uint8_t>& grounded) const;

  // Number of cells of the 26-connected component that holds run `start`.
  int64_t ComponentCellCount(int32_t start) const;

 private:
  int32_t sizeY_ = 1;
  int32_t sizeZ_ = 0;
  std::vector<Run> runs_;
  std::vector<int32_t> rowStart_;  // runs of row r are [rowStart_[r], rowStart_[r + 1])
};

}  // namespace quillast::voxel_engine::destructions::jobs
