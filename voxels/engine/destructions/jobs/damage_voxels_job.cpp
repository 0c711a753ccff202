/*
 * Carves a sphere out of a voxel grid in integer arithmetic. CarveSphere narrows the y range for
 * each x and the z range for each x and y, so the inner loop needs no distance test.
 * DamageVoxelsJob::Execute wraps it for the job system.
 */
#include "voxels/engine/destructions/jobs/damage_voxels_job.h"

#include <algorithm>
#include <cmath>

#include "voxels/engine/mesh_generator_utils.h"

namespace quillast::voxel_engine::destructions::jobs {
namespace {

// Largest r with r * r <= n, for 0 <= n < 2^63.
int64_t IntSqrt(int64_t n) {
  // Above 2^53 a double cannot hold every integer, so the root may be off either way; the two
  // loops settle it.
  auto r = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
  while (r > 0 && r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

// The cells [lo, hi] of an axis of `size` cells that lie within `reach` of `centre`.
bool Clip(int64_t centre, int64_t reach, int size, int& lo, int& hi) {
  // With centre -3, reach 5 and size 10 this gives cells 0 to 2; with reach 2, b is -1 and the
  // axis is missed.
  const int64_t a = std::max<int64_t>(0, centre - reach);
  const int64_t b = std::min<int64_t>(int64_t{size} - 1, centre + reach);
  if (a > b) return false;
  lo = static_cast<int>(a);
  hi = static_cast<int>(b);
  return true;
}

}  // namespace

int CarveSphere(NativeArray3d<int32_t>& voxels, int radius, const glm::ivec3& center,
                std::vector<VoxelData>& result) {
  if (radius < 0 || !voxels.IsCreated()) return 0;
  const int64_t r2 = int64_t{radius} * radius;
  const int sx = voxels.SizeX(), sy = voxels.SizeY(), sz = voxels.SizeZ();
  const int64_t slab = int64_t{sx} * sy;
  int32_t* cells = voxels.Data();
  const size_t before = result.size();
  int x0, x1;
  if (!Clip(center.x, radius, sx, x0, x1)) return 0;
  for (int x = x0; x <= x1; ++x) {
    const int64_t di = int64_t{x} - center.x;
    // What is left of the squared radius after x. For radius 2 and di 1 it is 3, so y reaches 1
    // cell; at dj 1, restY is 2 and z also reaches 1.
    const int64_t restX = r2 - di * di;
    int y0, y1;
    if (restX < 0 || !Clip(center.y, IntSqrt(restX), sy, y0, y1)) continue;
    for (int y = y0; y <= y1; ++y) {
      const int64_t dj = int64_t{y} - center.y;
      const int64_t restY = restX - dj * dj;
      int z0, z1;
      if (restY < 0 || !Clip(center.z, IntSqrt(restY), sz, z0, z1)) continue;
      int32_t* column = cells + x + int64_t{sx} * y;
      for (int z = z0; z <= z1; ++z) {
        int32_t& word = column[slab * z];
        if (word == 0) continue;
        result.push_back(VoxelData{glm::vec3(float(x), float(y), float(z)),
                                   MeshGeneratorUtils::VoxelColor(word)});
        // Cleared only after the colour has been read from the word.
        word = 0;
      }
    }
  }
  return static_cast<int>(result.size() - before);
}

void DamageVoxelsJob::Execute() {
  // A null Result skips the carve itself, leaving the grid unchanged.
  if (Result) CarveSphere(Voxels, Radius, LocalPoint, *Result);
}

}  // namespace quillast::voxel_engine::destructions::jobs
