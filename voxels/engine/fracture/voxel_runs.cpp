#include "voxels/engine/fracture/voxel_runs.h"

#include <algorithm>

namespace quillast::voxel_engine::destructions::jobs {

void VoxelRuns::Build(VoxelCells grid) {
  sizeY_ = std::max(grid.SizeY, 1);
  sizeZ_ = grid.SizeZ;
  const int32_t rows = grid.SizeY * grid.SizeZ;
  runs_.clear();
  rowStart_.assign(static_cast<size_t>(std::max(rows, 0)) + 1, 0);
  for (int32_t r = 0; r < rows; ++r) {
    rowStart_[r] = static_cast<int32_t>(runs_.size());
    const int32_t* row = grid.Cells + int64_t{r} * grid.SizeX;
    int32_t x = 0;
    while (x < grid.SizeX) {
      while (x < grid.SizeX && row[x] == 0) ++x;
      if (x == grid.SizeX) break;
      const int32_t x0 = x;
      while (x < grid.SizeX && row[x] != 0) ++x;
      runs_.push_back(Run{x0, x - 1, r});
    }
  }
  if (rows > 0) rowStart_[rows] = static_cast<int32_t>(runs_.size());
}

int32_t VoxelRuns::RunAt(int32_t x, int32_t row) const {
  const auto first = runs_.begin() + rowStart_[row];
  const auto last = runs_.begin() + rowStart_[row + 1];
  auto it = std::lower_bound(first, last, x, [](const Run& a, int32_t v) { return a.x1 < v; });
  if (it == last || it->x0 > x) return -1;
  return static_cast<int32_t>(it - runs_.begin());
}

template <typename Visit>
void VoxelRuns::ForEachNeighbourRun(int32_t ri, Visit&& visit) const {
  const Run run = runs_[ri];
  const int32_t y = RowY(run.row);
  const int32_t z = RowZ(run.row);
  for (int32_t dz = -1; dz <= 1; ++dz) {
    const int32_t nz = z + dz;
    if (nz < 0 || nz >= sizeZ_) continue;
    for (int32_t dy = -1; dy <= 1; ++dy) {
      const int32_t ny = y + dy;
      if (ny < 0 || ny >= sizeY_ || (dy == 0 && dz == 0)) continue;
      const int32_t nrow = ny + sizeY_ * nz;
      const auto first = runs_.begin() + rowStart_[nrow];
      const auto last = runs_.begin() + rowStart_[nrow + 1];
      // Runs of the next row touch this one when they overlap it widened by one cell.
      auto it = std::lower_bound(first, last, run.x0 - 1,
                                 [](const Run& a, int32_t v) { return a.x1 < v; });
      for (; it != last && it->x0 <= run.x1 + 1; ++it)
        visit(static_cast<int32_t>(it - runs_.begin()));
    }
  }
}

int32_t VoxelRuns::LabelComponents(std::vector<int32_t>& label,
                                   std::vector<uint8_t>& grounded) const {
  label.assign(runs_.size(), -1);
  grounded.clear();
  std::vector<int32_t> stack;
  int32_t components = 0;
  for (size_t seed = 0; seed < runs_.size(); ++seed) {
    if (label[seed] >= 0) continue;
    const int32_t id = components++;
    grounded.push_back(0);
    label[seed] = id;
    stack.assign(1, static_cast<int32_t>(seed));
    while (!stack.empty()) {
      const int32_t ri = stack.back();
      stack.pop_back();
      if (RowY(runs_[ri].row) == 0) grounded[id] = 1;
      ForEachNeighbourRun(ri, [&](int32_t ni) {
        if (label[ni] >= 0) return;
        label[ni] = id;
        stack.push_back(ni);
      });
    }
  }
  return components;
}

int64_t VoxelRuns::ComponentCellCount(int32_t start) const {
  std::vector<uint8_t> seen(runs_.size(), 0);
  std::vector<int32_t> stack{start};
  seen[start] = 1;
  int64_t cells = 0;
  while (!stack.empty()) {
    const int32_t ri = stack.back();
    stack.pop_back();
    cells += runs_[ri].x1 - runs_[ri].x0 + 1;
    ForEachNeighbourRun(ri, [&](int32_t ni) {
      if (seen[ni]) return;
      seen[ni] = 1;
      stack.push_back(ni);
    });
  }
  return cells;
}

}  // namespace quillast::voxel_engine::destructions::jobs
