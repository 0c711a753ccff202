#include "voxels/engine/structure/connection_kernel.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "voxels/engine/fracture/voxel_runs.h"

namespace quillast::voxel_engine::destructions::jobs {
namespace {

bool BoxesApart(VoxelCells one, glm::vec3 onePos, VoxelCells two, glm::vec3 twoPos) {
  const float sizeOne[3] = {static_cast<float>(one.SizeX), static_cast<float>(one.SizeY),
                            static_cast<float>(one.SizeZ)};
  const float sizeTwo[3] = {static_cast<float>(two.SizeX), static_cast<float>(two.SizeY),
                            static_cast<float>(two.SizeZ)};
  for (int axis = 0; axis < 3; ++axis) {
    const float d = twoPos[axis] - onePos[axis];
    const float gap = d > 0 ? d - sizeOne[axis] : std::fabs(d) - sizeTwo[axis];
    if (gap > kConnectionEpsilon) return true;
  }
  return false;
}

bool IsSurface(VoxelCells grid, int32_t x, int32_t y, int32_t z) {
  return grid.At(x, y, z) != 0 && !IsVoxelInner(grid, x, y, z);
}

// The distance exactly as the plain comparison computes it, rounding included.
float CornerDistance(glm::vec3 onePos, int32_t ax, int32_t ay, int32_t az, glm::vec3 twoPos,
                     int32_t bx, int32_t by, int32_t bz) {
  const float dx = (onePos.x + static_cast<float>(ax)) - (twoPos.x + static_cast<float>(bx));
  const float dy = (onePos.y + static_cast<float>(ay)) - (twoPos.y + static_cast<float>(by));
  const float dz = (onePos.z + static_cast<float>(az)) - (twoPos.z + static_cast<float>(bz));
  return std::fabs(dx) + std::fabs(dy) + std::fabs(dz);
}

}  // namespace

bool IsVoxelInner(VoxelCells voxels, int32_t x, int32_t y, int32_t z) {
  constexpr int32_t kSteps[6][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                    {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  for (const auto& s : kSteps) {
    const int32_t nx = x + s[0], ny = y + s[1], nz = z + s[2];
    if (!voxels.IsCoordsValid(nx, ny, nz) || voxels.At(nx, ny, nz) == 0) return false;
  }
  return true;
}

bool ClustersTouchPlain(VoxelCells one, glm::vec3 onePos, VoxelCells two, glm::vec3 twoPos) {
  if (BoxesApart(one, onePos, two, twoPos)) return false;
  for (int32_t ax = 0; ax < one.SizeX; ++ax)
    for (int32_t ay = 0; ay < one.SizeY; ++ay)
      for (int32_t az = 0; az < one.SizeZ; ++az) {
        if (!IsSurface(one, ax, ay, az)) continue;
        for (int32_t bx = 0; bx < two.SizeX; ++bx)
          for (int32_t by = 0; by < two.SizeY; ++by)
            for (int32_t bz = 0; bz < two.SizeZ; ++bz) {
              if (!IsSurface(two, bx, by, bz)) continue;
              if (CornerDistance(onePos, ax, ay, az, twoPos, bx, by, bz) <= kConnectionMaxDistance)
                return true;
            }
      }
  return false;
}

bool ClustersTouch(VoxelCells one, glm::vec3 onePos, VoxelCells two, glm::vec3 twoPos) {
  if (BoxesApart(one, onePos, two, twoPos)) return false;
  // A pair (a, b) can only meet the bound when e = a - b lies within the bound of
  // d = twoPos - onePos. The float sums differ from the exact ones by at most a few units of the
  // last place of the largest coordinate; `slack` covers that, so no pair the plain form accepts
  // is left out. Every pair tried is then judged by the plain form's own float expression.
  const float extent = std::max({std::fabs(onePos.x), std::fabs(onePos.y), std::fabs(onePos.z),
                                 std::fabs(twoPos.x), std::fabs(twoPos.y), std::fabs(twoPos.z)}) +
                       static_cast<float>(std::max(
                           {one.SizeX, one.SizeY, one.SizeZ, two.SizeX, two.SizeY, two.SizeZ})) +
                       2.0f;
  const double slack = 1e-4 + 16.0 * extent * std::ldexp(1.0, -24);
  if (slack > 0.25) return ClustersTouchPlain(one, onePos, two, twoPos);

  const double d[3] = {double{twoPos.x} - onePos.x, double{twoPos.y} - onePos.y,
                       double{twoPos.z} - onePos.z};
  const double reach = kConnectionMaxDistance + slack;
  int32_t lo[3], hi[3];
  for (int axis = 0; axis < 3; ++axis) {
    lo[axis] = static_cast<int32_t>(std::floor(d[axis] - reach));
    hi[axis] = static_cast<int32_t>(std::ceil(d[axis] + reach));
  }
  const int32_t sizeOne[3] = {one.SizeX, one.SizeY, one.SizeZ};
  const int32_t sizeTwo[3] = {two.SizeX, two.SizeY, two.SizeZ};
  for (int32_t ex = lo[0]; ex <= hi[0]; ++ex)
    for (int32_t ey = lo[1]; ey <= hi[1]; ++ey)
      for (int32_t ez = lo[2]; ez <= hi[2]; ++ez) {
        const int32_t e[3] = {ex, ey, ez};
        double lower = 0;
        for (int axis = 0; axis < 3; ++axis)
          lower += std::max(0.0, std::fabs(e[axis] - d[axis]) - slack);
        if (lower > kConnectionMaxDistance + slack) continue;
        // Cells a of one with b = a - e inside two.
        int32_t from[3], to[3];
        bool empty = false;
        for (int axis = 0; axis < 3; ++axis) {
          from[axis] = std::max(0, e[axis]);
          to[axis] = std::min(sizeOne[axis], sizeTwo[axis] + e[axis]);
          empty = empty || from[axis] >= to[axis];
        }
        if (empty) continue;
        for (int32_t az = from[2]; az < to[2]; ++az)
          for (int32_t ay = from[1]; ay < to[1]; ++ay)
            for (int32_t ax = from[0]; ax < to[0]; ++ax) {
              const int32_t bx = ax - ex, by = ay - ey, bz = az - ez;
              if (one.At(ax, ay, az) == 0 || two.At(bx, by, bz) == 0) continue;
              if (CornerDistance(onePos, ax, ay, az, twoPos, bx, by, bz) > kConnectionMaxDistance)
                continue;
              if (!IsVoxelInner(one, ax, ay, az) && !IsVoxelInner(two, bx, by, bz)) return true;
            }
      }
  return false;
}

int64_t FirstPieceCount(VoxelCells voxels) {
  if (voxels.Count() == 0) return 0;
  VoxelRuns runs;
  runs.Build(voxels);
  if (runs.Runs().empty()) return 0;
  // The first solid cell with x outermost and z innermost: the smallest (x, y, z) over the runs'
  // first cells.
  int32_t best = 0;
  const auto key = [&](int32_t ri) {
    const VoxelRuns::Run& r = runs.Runs()[ri];
    return std::make_tuple(r.x0, runs.RowY(r.row), runs.RowZ(r.row));
  };
  for (int32_t ri = 1, n = static_cast<int32_t>(runs.Runs().size()); ri < n; ++ri)
    if (key(ri) < key(best)) best = ri;
  return runs.ComponentCellCount(best);
}

}  // namespace quillast::voxel_engine::destructions::jobs
