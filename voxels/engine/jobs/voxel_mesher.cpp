#include "voxels/engine/jobs/voxel_mesher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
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
// kCorners as the three vectors of four floats that a quad's four packed xyz corners fill:
// lane l of vector v holds axis (4v + l) % 3 of corner (4v + l) / 3. Every lane is its origin
// coordinate plus its corner's in a quad of a single cell, plus the quad's growth past that
// cell along a and along b where the corner lies at their far end along that axis. All are
// small whole numbers, so the float sums are exact. A row takes 256 bytes, so that finding one
// is a shift.
struct alignas(256) PackedCorners {
  alignas(16) float unit[3][4];    // the corners of a single cell: offset + alongA + alongB
  alignas(16) float alongA[3][4];  // 1 where the lane grows with extent a
  alignas(16) float alongB[3][4];
  alignas(16) uint32_t triangles[8];
};
constexpr std::array<PackedCorners, kFaceCount> MakePackedCorners() {
  std::array<PackedCorners, kFaceCount> packed{};
  for (int f = 0; f < kFaceCount; ++f) {
    for (int v = 0; v < 3; ++v) {
      for (int l = 0; l < 4; ++l) {
        const int corner = (4 * v + l) / 3, axis = (4 * v + l) % 3;
        packed[f].alongA[v][l] = static_cast<float>(kCorners[f].alongA[corner][axis]);
        packed[f].alongB[v][l] = static_cast<float>(kCorners[f].alongB[corner][axis]);
        packed[f].unit[v][l] = static_cast<float>(kCorners[f].offset[corner][axis]) +
                               packed[f].alongA[v][l] + packed[f].alongB[v][l];
      }
    }
    for (int i = 0; i < 6; ++i) packed[f].triangles[i] = kCorners[f].triangles[i];
  }
  return packed;
}
constexpr std::array<PackedCorners, kFaceCount> kPackedCorners = MakePackedCorners();

// 1 in the lanes of each packed vector that hold the given axis.
struct PackedAxes {
  alignas(16) float lanes[3][3][4];  // [axis][vector][lane]
};
constexpr PackedAxes MakePackedAxes() {
  PackedAxes axes{};
  for (int v = 0; v < 3; ++v) {
    for (int l = 0; l < 4; ++l) axes.lanes[(4 * v + l) % 3][v][l] = 1.0f;
  }
  return axes;
}
constexpr PackedAxes kPackedAxes = MakePackedAxes();
#endif

// For each set of faces (bit f for face f), the faces in order, padded to eight entries.
struct FaceLists {
  alignas(16) uint16_t faces[1 << kFaceCount][8];
  constexpr FaceLists() : faces() {
    for (int set = 0; set < (1 << kFaceCount); ++set) {
      int n = 0;
      for (int f = 0; f < kFaceCount; ++f) {
        if (set & (1 << f)) faces[set][n++] = static_cast<uint16_t>(f);
      }
    }
  }
};
constexpr FaceLists kFaceLists{};

namespace baseline {
#define VOXEL_MESHER_AVX2 0
#include "voxels/engine/jobs/voxel_mesher_pass.h"
#undef VOXEL_MESHER_AVX2
}  // namespace baseline

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VOXEL_MESHER_HAS_AVX2 1
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2,popcnt,fma")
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
                          __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") &&
                          __builtin_cpu_supports("fma");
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
