/*
 * Turns the grid into sorted runs of solid cells and joins touching runs with a union-find. Build
 * has to come first: it fills runs_ and rowStart_, which RunAt and LabelComponents read.
 * LabelComponents works on its own parent table, so the runs stay unchanged and can be labelled
 * again.
 */
#include "voxels/engine/fracture/voxel_runs.h"

#include <algorithm>

namespace quillast::voxel_engine::destructions::jobs {
namespace {

bool AllZero8(const int32_t* p) {
  return (p[0] | p[1] | p[2] | p[3] | p[4] | p[5] | p[6] | p[7]) == 0;
}

// An AND of the values themselves would not do, since 1 & 2 is 0 though both cells are solid; each
// comparison gives 0 or 1 instead.
bool NoneZero8(const int32_t* p) {
  int ok = 1;
  for (int i = 0; i < 8; ++i) ok &= p[i] != 0;
  return ok != 0;
}

}  // namespace

void VoxelRuns::Build(VoxelCells grid) {
  // At least 1, because RowY and RowZ divide by it.
  sizeY_ = std::max(grid.SizeY, 1);
  sizeZ_ = grid.SizeZ;
  const int32_t rows = grid.SizeY * grid.SizeZ;
  runs_.clear();
  rowStart_.assign(static_cast<size_t>(std::max(rows, 0)) + 1, 0);
  for (int32_t r = 0; r < rows; ++r) {
    rowStart_[r] = static_cast<int32_t>(runs_.size());
    const int32_t* row = grid.Cells + int64_t{r} * grid.SizeX;
    const int32_t n = grid.SizeX;
    int32_t x = 0;
    while (x < n) {
      // Skip empty cells eight at a time, then one by one.
      while (x + 8 <= n && AllZero8(row + x)) x += 8;
      while (x < n && row[x] == 0) ++x;
      if (x == n) break;
      const int32_t x0 = x;
      while (x + 8 <= n && NoneZero8(row + x)) x += 8;
      while (x < n && row[x] != 0) ++x;
      // A row of cells 0 7 7 0 5 adds the runs [1, 2] and [4, 4]; runs in one row have an empty
      // cell between them.
      runs_.push_back(Run{x0, x - 1, r});
    }
  }
  if (rows > 0) rowStart_[rows] = static_cast<int32_t>(runs_.size());
}

int32_t VoxelRuns::RunAt(int32_t x, int32_t row) const {
  const auto first = runs_.begin() + rowStart_[row];
  const auto last = runs_.begin() + rowStart_[row + 1];
  // Finds the first run that ends at or after x; x is solid when that run also starts at or before
  // it.
  auto it = std::lower_bound(first, last, x, [](const Run& a, int32_t v) { return a.x1 < v; });
  if (it == last || it->x0 > x) return -1;
  return static_cast<int32_t>(it - runs_.begin());
}

namespace {

int32_t Find(std::vector<int32_t>& parent, int32_t i) {
  while (parent[i] != i) {
    parent[i] = parent[parent[i]];
    i = parent[i];
  }
  return i;
}

void Unite(std::vector<int32_t>& parent, int32_t a, int32_t b) {
  a = Find(parent, a);
  b = Find(parent, b);
  if (a == b) return;
  if (a < b)
    parent[b] = a;
  else
    parent[a] = b;
}

}  // namespace

int32_t VoxelRuns::LabelComponents(std::vector<int32_t>& label,
                                   std::vector<uint8_t>& grounded) const {
  const int32_t count = static_cast<int32_t>(runs_.size());
  std::vector<int32_t> parent(runs_.size());
  for (int32_t i = 0; i < count; ++i) parent[i] = i;
  // Each row is joined to the four rows before it that it can touch; together with their own
  // earlier neighbours this covers all eight. Both rows' runs are sorted, so one sweep does.
  constexpr int32_t kEarlier[4][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}};  // (dy, dz)
  const int32_t rows = static_cast<int32_t>(rowStart_.size()) - 1;
  for (int32_t row = 0; row < rows; ++row) {
    const int32_t y = RowY(row), z = RowZ(row);
    for (const auto& d : kEarlier) {
      const int32_t ny = y + d[0], nz = z + d[1];
      // ny is checked because y + 1 past the top would land in a row of the next z; nz needs no
      // upper check, as it does not exceed z.
      if (ny < 0 || ny >= sizeY_ || nz < 0) continue;
      const int32_t other = ny + sizeY_ * nz;
      int32_t i = rowStart_[row], j = rowStart_[other];
      const int32_t iEnd = rowStart_[row + 1], jEnd = rowStart_[other + 1];
      while (i < iEnd && j < jEnd) {
        const Run& a = runs_[i];
        const Run& b = runs_[j];
        // The + 1 lets runs touch across an edge or corner: [2, 4] and [5, 7] are joined, [2, 4]
        // and [6, 7] are not.
        if (a.x0 <= b.x1 + 1 && b.x0 <= a.x1 + 1) Unite(parent, i, j);
        // The run that ends first cannot touch the other row's next run, which starts at least two
        // cells after the current one's end.
        if (a.x1 < b.x1)
          ++i;
        else
          ++j;
      }
    }
  }
  // Compact the roots into ids 0.. in order of first appearance.
  grounded.clear();
  label.assign(runs_.size(), -1);
  std::vector<int32_t> idOfRoot(runs_.size(), -1);
  int32_t components = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t root = Find(parent, i);
    if (idOfRoot[root] < 0) {
      idOfRoot[root] = components++;
      grounded.push_back(0);
    }
    label[i] = idOfRoot[root];
    if (RowY(runs_[i].row) == 0) grounded[label[i]] = 1;
  }
  return components;
}

// Labels all runs again on each call; start must be a valid index into Runs().
int64_t VoxelRuns::ComponentCellCount(int32_t start) const {
  std::vector<int32_t> label;
  std::vector<uint8_t> grounded;
  LabelComponents(label, grounded);
  int64_t cells = 0;
  for (size_t i = 0; i < runs_.size(); ++i)
    if (label[i] == label[start]) cells += runs_[i].x1 - runs_[i].x0 + 1;
  return cells;
}

}  // namespace quillast::voxel_engine::destructions::jobs
