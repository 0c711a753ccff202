#include "tools/citygen/parking.h"

#include "tools/voxelgen/car.h"

namespace tarnwell::tools::citygen {

namespace {

using voxelgen::Color;
using voxelgen::FillBox;

constexpr int kL = kCarParkSize;
// Bay lines across the rows (x) and between them (z), in the model's voxels.
constexpr int kLinesX[] = {0, 8, 15, 23};
constexpr int kLineZ = 12;
// Where the cars' footprints start in the model, clear of the lines; the front row a half voxel
// in from the entrance.
constexpr float kBayX[] = {1.5f, 9.0f, 16.5f};
constexpr float kRowZ[] = {0.5f, 13.0f};
static_assert(kRowZ[1] + voxelgen::kCarLength <= kL && kBayX[2] + voxelgen::kCarWidth <= kL,
              "the bays fit the lot");

}  // namespace

voxelgen::Grid CarParkModel() {
  voxelgen::Grid g(kL, 1, kL);
  const int32_t asphalt = Color(74, 74, 80), line = Color(228, 228, 222);
  FillBox(g, 0, 0, 0, kL, 1, kL, asphalt);
  for (int x : kLinesX) FillBox(g, x, 0, 1, x + 1, 1, kL - 1, line);
  FillBox(g, 0, 0, kLineZ, kL, 1, kLineZ + 1, line);
  return g;
}

std::vector<Bay> CarParkBays(int lotYaw) {
  constexpr float w = voxelgen::kCarWidth, l = voxelgen::kCarLength;
  std::vector<Bay> bays;
  for (float z0 : kRowZ) {
    for (float x0 : kBayX) {
      // The footprint as the model turns: local (x, z) to (z, -x) at 90 degrees, and so on,
      // kept inside the lot.
      const float x1 = x0 + w, z1 = z0 + l;
      glm::vec2 min{x0, z0};
      if (lotYaw == 90) min = {z0, kL - x1};
      if (lotYaw == 180) min = {kL - x1, kL - z1};
      if (lotYaw == 270) min = {kL - z1, x0};
      // Facing the entrance, at the model's -z.
      bays.push_back({min, (lotYaw + 180) % 360});
    }
  }
  return bays;
}

}  // namespace tarnwell::tools::citygen
