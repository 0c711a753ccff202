#include "voxels/engine/jobs/voxel_mesher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace quillast::voxel_engine::jobs {
namespace {

using engine::render::MeshData;

enum Face { kDown = 0, kTop, kBack, kFront, kLeft, kRight, kFaceCount };

constexpr uint64_t kAll = ~uint64_t{0};

// Corner k of a face-f quad at cell (x, y, z) with extents (a, b) is
// (x, y, z) + a * kAlongA[f][k] + b * kAlongB[f][k] + kOffset[f][k]; every value is a small
// integer, so building it in integers and converting once gives the same floats as adding them.
struct CornerTable {
  int32_t alongA[4][3], alongB[4][3], offset[4][3];
  uint32_t triangles[6];
};
constexpr CornerTable kCorners[kFaceCount] = {
    // bottom: a = width (x), b = depth (z)
    {{{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
     {{0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {2, 1, 0, 1, 3, 0}},
    // top
    {{{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
     {{0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
     {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}},
     {0, 1, 2, 0, 3, 1}},
    // back: a = width (x), b = height (y)
    {{{1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}},
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {0, 1, 2, 3, 0, 2}},
    // front
    {{{1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
     {{0, 1, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}},
     {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
     {0, 1, 2, 1, 3, 2}},
    // left: a = depth (z), b = height (y)
    {{{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}},
     {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 0}},
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {0, 1, 2, 3, 0, 2}},
    // right
    {{{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}},
     {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}},
     {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
     {0, 1, 2, 0, 3, 1}},
};

// channel / 255 for every channel value, so that a colour costs three loads.
struct ChannelTable {
  float value[256];
  constexpr ChannelTable() : value() {
    for (int i = 0; i < 256; ++i) value[i] = static_cast<float>(i) / 255.0f;
  }
};
constexpr ChannelTable kChannel{};

#if defined(__SSE2__)
// kCorners in lanes: every corner is origin + offset plus, on some axes, the quad's full extent
// along that axis (extent a on one axis, b on another, per face).
struct CornerLanes {
  alignas(16) int32_t offset[4];
  alignas(16) int32_t axisA[4];  // all ones on the axis that extent a runs along
  alignas(16) int32_t axisB[4];
  alignas(16) int32_t far[4][4];  // all ones where corner k sits at the far end of the extent
  alignas(16) uint32_t triangles[8];
};
constexpr std::array<CornerLanes, kFaceCount> MakeCornerLanes() {
  std::array<CornerLanes, kFaceCount> lanes{};
  for (int f = 0; f < kFaceCount; ++f) {
    for (int i = 0; i < 3; ++i) {
      lanes[f].offset[i] = kCorners[f].offset[0][i];
      for (int k = 0; k < 4; ++k) {
        if (kCorners[f].alongA[k][i] != 0) lanes[f].axisA[i] = -1;
        if (kCorners[f].alongB[k][i] != 0) lanes[f].axisB[i] = -1;
        if (kCorners[f].alongA[k][i] + kCorners[f].alongB[k][i] != 0) lanes[f].far[k][i] = -1;
      }
    }
    for (int i = 0; i < 6; ++i) lanes[f].triangles[i] = kCorners[f].triangles[i];
  }
  return lanes;
}
constexpr std::array<CornerLanes, kFaceCount> kCornerLanes = MakeCornerLanes();
#endif

namespace baseline {
#define VOXEL_MESHER_AVX2 0
#include "voxels/engine/jobs/voxel_mesher_pass.h"
#undef VOXEL_MESHER_AVX2
}  // namespace baseline

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VOXEL_MESHER_HAS_AVX2 1
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2,popcnt")
namespace avx2 {
#define VOXEL_MESHER_AVX2 1
#include "voxels/engine/jobs/voxel_mesher_pass.h"
#undef VOXEL_MESHER_AVX2
}  // namespace avx2
#pragma GCC pop_options
#endif

bool CpuHasAvx2() {
#if defined(VOXEL_MESHER_HAS_AVX2)
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                          __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  return has;
#else
  return false;
#endif
}

}  // namespace

bool MesherInstructionSetSupported(MesherInstructionSet set) {
  return set == MesherInstructionSet::Baseline || CpuHasAvx2();
}

void GenerateVoxelMesh(std::span<const int32_t> voxels, int sizeX, int sizeY, int sizeZ,
                       MeshData& out) {
  GenerateVoxelMesh(voxels, sizeX, sizeY, sizeZ, out,
                    CpuHasAvx2() ? MesherInstructionSet::Avx2 : MesherInstructionSet::Baseline);
}

void GenerateVoxelMesh(std::span<const int32_t> voxels, int sizeX, int sizeY, int sizeZ,
                       MeshData& out, MesherInstructionSet set) {
  if (sizeX < 0 || sizeY < 0 || sizeZ < 0 ||
      static_cast<int64_t>(voxels.size()) != int64_t{sizeX} * sizeY * sizeZ) {
    throw std::invalid_argument("GenerateVoxelMesh: " + std::to_string(voxels.size()) +
                                " words for a " + std::to_string(sizeX) + " x " +
                                std::to_string(sizeY) + " x " + std::to_string(sizeZ) + " grid");
  }
  if (!MesherInstructionSetSupported(set)) {
    throw std::invalid_argument("GenerateVoxelMesh: this CPU lacks the instruction set asked for");
  }
  out.Clear();
  if (!voxels.empty()) {
#if defined(VOXEL_MESHER_HAS_AVX2)
    if (set == MesherInstructionSet::Avx2) {
      avx2::MeshGrid(voxels, sizeX, sizeY, sizeZ, out);
    } else {
      baseline::MeshGrid(voxels, sizeX, sizeY, sizeZ, out);
    }
#else
    baseline::MeshGrid(voxels, sizeX, sizeY, sizeZ, out);
#endif
  }
  out.SubMeshes.push_back({0, static_cast<int>(out.Indices.size())});
}

}  // namespace quillast::voxel_engine::jobs
