/*
 * Cuts voxels out of a grid in two passes and lists them as clusters. Breaker scans the sphere
 * around the hit point and grows a cluster from each solid cell it still finds there;
 * FractureCollapse labels what is left through VoxelRuns and traces the components that do not
 * reach y = 0. Both zero the cells they take and append to the same two vectors, so each length
 * covers the next stretch of voxels. FractureCollapsePlain does the second pass cell by cell,
 * without runs.
 */
#include "voxels/engine/fracture/fracture_kernel.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "voxels/engine/fracture/voxel_runs.h"
#include "voxels/engine/fracture/xorshift_random.h"

namespace quillast::voxel_engine::destructions::jobs {
namespace {

// Directions 0 to 2 are +x, +y, +z and 3 to 5 their opposites: 4 % 3 is axis 1 and 4 is not below
// 3, so the step is (0, -1, 0).
glm::ivec3 StepOf(int32_t direction) {
  glm::ivec3 step{0};
  step[direction % kAxisCount] = direction < kAxisCount ? 1 : -1;
  return step;
}

class Breaker {
 public:
  // The parameters and both vectors are kept by reference and have to outlive the object. The seed
  // comes from the hit cell and the radius.
  Breaker(const FractureParams& params, VoxelCells grid, std::vector<int32_t>& clusters,
          std::vector<FractureVoxelData>& voxels)
      : params_(params),
        grid_(grid),
        clusters_(clusters),
        voxels_(voxels),
        random_(XorshiftRandom::SeedFor(params.LocalPoint, params.Radius)) {}

  void Run() {
    const int32_t r = params_.Radius;
    if (r < 0) return;
    const glm::ivec3 c = params_.LocalPoint;
    const int64_t r2 = int64_t{r} * r;
    // Offsets whose cell falls outside the grid are skipped anyway: clip the loops to the grid so
    // that a huge radius costs no more than the grid itself. The visiting order is unchanged.
    const int64_t loX = std::max<int64_t>(-int64_t{r}, -int64_t{c.x});
    // With c.x = 2, r = 5 and SizeX = 6, dx runs from -2 to 3. A hit point outside the grid works
    // too: at c.x = -3 it runs from 3 to 5, and when the point lies more than r beyond an edge, lo
    // exceeds hi and nothing is visited.
    const int64_t hiX = std::min<int64_t>(r, int64_t{grid_.SizeX} - 1 - c.x);
    const int64_t loY = std::max<int64_t>(-int64_t{r}, -int64_t{c.y});
    const int64_t hiY = std::min<int64_t>(r, int64_t{grid_.SizeY} - 1 - c.y);
    const int64_t loZ = std::max<int64_t>(-int64_t{r}, -int64_t{c.z});
    const int64_t hiZ = std::min<int64_t>(r, int64_t{grid_.SizeZ} - 1 - c.z);
    for (int64_t dx = loX; dx <= hiX; ++dx) {
      for (int64_t dy = loY; dy <= hiY; ++dy) {
        const int64_t dxy = dx * dx + dy * dy;
        if (dxy > r2) continue;
        for (int64_t dz = loZ; dz <= hiZ; ++dz) {
          if (dxy + dz * dz > r2) continue;
          const glm::ivec3 p{static_cast<int32_t>(c.x + dx), static_cast<int32_t>(c.y + dy),
                             static_cast<int32_t>(c.z + dz)};
          if (grid_.At(p.x, p.y, p.z) == 0) continue;
          // The seed lies in the sphere, but growth checks just the grid, so a cluster can take
          // cells outside the sphere.
          GrowCluster(p);
        }
      }
    }
  }

 private:
  void GrowCluster(glm::ivec3 seed) {
    MoveVoxelToCluster(seed);
    int32_t size = 1;
    // Drawn even when the target turns out below 2, in which case the seed alone is the cluster.
    const int32_t target = random_.NextInt(params_.MinSize, params_.MaxSize);
    currentDirection_ = random_.NextInt(0, kDirectionsCount);
    if (target >= 2) {
      glm::ivec3 centre = seed;
      glm::ivec3 last = seed;
      int32_t misses = 0;
      int32_t budget = kSkipClusterTriesThresh;
      while (size < target) {
        if (budget == 0) break;
        --budget;
        // Misses from one centre come in a row, since a miss means all six of its neighbours are
        // empty or outside. After six of them growth moves to the cell added last; if that is dry
        // as well, six more misses use up the budget of 12 and the cluster ends short of its
        // target.
        if (misses > kNeighbourSearchMaxTries) {
          centre = last;
          misses = 0;
        }
        const glm::ivec3 n = GetRandomNeighbourIndex(centre);
        if (n.x < 0) {
          ++currentDirection_;
          ++misses;
        } else {
          MoveVoxelToCluster(n);
          ++size;
          last = n;
          budget = kSkipClusterTriesThresh;
        }
      }
    }
    clusters_.push_back(size);
  }

  glm::ivec3 GetRandomNeighbourIndex(glm::ivec3 c) {
    for (int32_t attempt = 0; attempt < kDirectionsCount; ++attempt) {
      // The value may be 6 or 7 here, as both this loop and GrowCluster can step past the end, so
      // the wrap comes before use.
      if (currentDirection_ > kDirectionsCount - 1) currentDirection_ = 0;
      const glm::ivec3 n = c + StepOf(currentDirection_);
      if (grid_.IsCoordsValid(n.x, n.y, n.z) && grid_.At(n.x, n.y, n.z) != 0) return n;
      ++currentDirection_;
    }
    return glm::ivec3{-1};
  }

  void MoveVoxelToCluster(glm::ivec3 c) {
    int32_t& cell = grid_.At(c.x, c.y, c.z);
    voxels_.push_back(FractureVoxelData{c, cell});
    // Zeroed after the copy, because cell refers to the grid itself; the zero also keeps the voxel
    // out of later clusters.
    cell = 0;
  }

  const FractureParams& params_;
  VoxelCells grid_;
  std::vector<int32_t>& clusters_;
  std::vector<FractureVoxelData>& voxels_;
  XorshiftRandom random_;
  int32_t currentDirection_ = 0;
};

// The 26 neighbour offsets, x outermost and z innermost, each from -1 to +1.
struct NeighbourOffsets {
  std::array<glm::ivec3, 26> offsets{};
  NeighbourOffsets() {
    int n = 0;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz)
          if (dx != 0 || dy != 0 || dz != 0) offsets[n++] = glm::ivec3{dx, dy, dz};
  }
};
const NeighbourOffsets kNeighbours;

// Breadth-first trace of one hanging component from its first scanned cell. A cell is marked as
// visited when it is queued, which visits cells in the same order as marking on dequeue does in a
// first-in-first-out queue, with a queue no longer than the component.
void TraceHanging(VoxelCells grid, glm::ivec3 start, std::span<uint8_t> marks,
                  std::vector<glm::ivec3>& queue, std::vector<FractureVoxelData>& voxels) {
  queue.clear();
  queue.push_back(start);
  marks[grid.CoordToIndex(start.x, start.y, start.z)] = 0;
  // Walks by index and copies q, because push_back may move the queue's storage during the loop.
  for (size_t head = 0; head < queue.size(); ++head) {
    const glm::ivec3 q = queue[head];
    voxels.push_back(FractureVoxelData{q, grid.At(q.x, q.y, q.z)});
    for (const glm::ivec3& o : kNeighbours.offsets) {
      const glm::ivec3 n = q + o;
      if (!grid.IsCoordsValid(n.x, n.y, n.z)) continue;
      const int64_t i = grid.CoordToIndex(n.x, n.y, n.z);
      if (grid.Cells[i] == 0 || marks[i] == 0) continue;
      marks[i] = 0;
      queue.push_back(n);
    }
  }
}

}  // namespace

void FractureBreak(const FractureParams& params, VoxelCells grid, std::vector<int32_t>& clusters,
                   std::vector<FractureVoxelData>& voxels) {
  Breaker(params, grid, clusters, voxels).Run();
}

void FractureCollapse(VoxelCells grid, std::span<uint8_t> marks, std::vector<int32_t>& clusters,
                      std::vector<FractureVoxelData>& voxels) {
  if (grid.Count() == 0) return;
  VoxelRuns rr;
  rr.Build(grid);
  std::vector<int32_t> label;
  std::vector<uint8_t> grounded;
  const int32_t components = rr.LabelComponents(label, grounded);

  // The first cell of a hanging component in scan order (x, then y, then z) starts its trace.
  constexpr int32_t kNone = -1;
  std::vector<glm::ivec3> first(static_cast<size_t>(components), glm::ivec3{kNone});
  bool anyHanging = false;
  const auto& runs = rr.Runs();
  for (size_t ri = 0; ri < runs.size(); ++ri) {
    const int32_t id = label[ri];
    if (grounded[id]) continue;
    anyHanging = true;
    const VoxelRuns::Run& run = runs[ri];
    const glm::ivec3 cell{run.x0, rr.RowY(run.row), rr.RowZ(run.row)};
    glm::ivec3& f = first[id];
    // Runs come ordered by z, then y, so the first run met need not hold the first cell in scan
    // order: (5, 1, 0) is met before (2, 3, 4), which wins on x.
    if (f.x == kNone || std::tie(cell.x, cell.y, cell.z) < std::tie(f.x, f.y, f.z)) f = cell;
    for (int32_t x = run.x0; x <= run.x1; ++x) marks[grid.CoordToIndex(x, cell.y, cell.z)] = 1;
  }
  if (!anyHanging) return;

  std::vector<glm::ivec3> starts;
  for (int32_t id = 0; id < components; ++id)
    if (!grounded[id]) starts.push_back(first[id]);
  // Component ids follow run order, so the starts are sorted to emit the clusters in scan order.
  std::sort(starts.begin(), starts.end(), [](const glm::ivec3& a, const glm::ivec3& b) {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
  });

  std::vector<glm::ivec3> queue;
  for (const glm::ivec3& s : starts) {
    const size_t begin = voxels.size();
    TraceHanging(grid, s, marks, queue, voxels);
    for (size_t i = begin; i < voxels.size(); ++i) {
      const glm::ivec3 p = voxels[i].Position;
      grid.At(p.x, p.y, p.z) = 0;
    }
    clusters.push_back(static_cast<int32_t>(voxels.size() - begin));
  }
}

void FractureCollapsePlain(VoxelCells grid, std::span<uint8_t> marks,
                           std::vector<int32_t>& clusters, std::vector<FractureVoxelData>& voxels) {
  const int64_t count = grid.Count();
  for (int64_t i = 0; i < count; ++i) marks[i] = grid.Cells[i] != 0;
  std::vector<glm::ivec3> queue;
  for (int32_t x = 0; x < grid.SizeX; ++x) {
    for (int32_t y = 0; y < grid.SizeY; ++y) {
      for (int32_t z = 0; z < grid.SizeZ; ++z) {
        if (marks[grid.CoordToIndex(x, y, z)] == 0) continue;
        bool isFixed = false;
        int32_t size = 0;
        const size_t start = voxels.size();
        queue.assign(1, glm::ivec3{x, y, z});
        for (size_t head = 0; head < queue.size(); ++head) {
          const glm::ivec3 q = queue[head];
          const int64_t qi = grid.CoordToIndex(q.x, q.y, q.z);
          // Cells are marked off on dequeue here, so one cell may be queued several times and its
          // repeats are dropped.
          if (marks[qi] == 0) continue;
          marks[qi] = 0;
          if (q.y == 0) isFixed = true;
          // Recording stops at the first floor cell, but the flood goes on: cells left marked
          // would start a trace of their own and could be taken for a hanging part.
          if (!isFixed) {
            voxels.push_back(FractureVoxelData{q, grid.Cells[qi]});
            ++size;
          }
          for (const glm::ivec3& o : kNeighbours.offsets) {
            const glm::ivec3 n = q + o;
            if (grid.IsCoordsValid(n.x, n.y, n.z) && grid.At(n.x, n.y, n.z) != 0)
              queue.push_back(n);
          }
        }
        if (isFixed) {
          voxels.resize(start);
        } else if (size > 0) {
          for (size_t i = start; i < voxels.size(); ++i) {
            const glm::ivec3 p = voxels[i].Position;
            grid.At(p.x, p.y, p.z) = 0;
          }
          clusters.push_back(size);
        }
      }
    }
  }
}

}  // namespace quillast::voxel_engine::destructions::jobs
