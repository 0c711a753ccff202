// Voxel engine hot paths: meshing, the sphere carve and reading a model asset.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "engine/render/mesh_data.h"
#include "tools/voxelgen/voxelgen.h"
#include "voxels/engine/destructions/jobs/damage_voxels_job.h"
#include "voxels/engine/jobs/voxel_mesher.h"
#include "voxels/engine/native_array3d_serializer.h"

namespace {

namespace vg = tarnwell::tools::voxelgen;
using quillast::voxel_engine::NativeArray3d;
using quillast::voxel_engine::NativeArray3dSerializer;
using quillast::voxel_engine::VoxelData;

// The fixed seed gives the same grid on each run, so timings can be compared. About half the cells
// are filled, in three mixed colours, which leaves few equal neighbours to merge into larger
// quads.
NativeArray3d<int32_t> Noise(int size) {
  NativeArray3d<int32_t> grid(size, size, size);
  std::mt19937 rng(42);
  const int32_t colours[3] = {vg::Color(200, 40, 40), vg::Color(40, 200, 40),
                              vg::Color(40, 40, 200)};
  for (int32_t& w : grid.Cells()) w = (rng() & 1) ? colours[rng() % 3] : 0;
  return grid;
}

// Filled cells meet only along edges, never face to face, so all six sides of each are exposed and
// no two can join. This is the extreme case for the number of quads.
NativeArray3d<int32_t> Checkerboard(int size) {
  NativeArray3d<int32_t> grid(size, size, size);
  for (int z = 0; z < size; ++z) {
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) grid(x, y, z) = (x + y + z) % 2 ? vg::Color(90, 90, 90) : 0;
    }
  }
  return grid;
}

// The grid arrives ready-made, so its construction isn't timed. The same out goes into each
// iteration without being cleared here, so the quad counter relies on GenerateVoxelMesh starting
// afresh.
void Mesh(benchmark::State& state, const NativeArray3d<int32_t>& grid) {
  engine::render::MeshData out;
  for (auto _ : state) {
    quillast::voxel_engine::jobs::GenerateVoxelMesh(grid.Cells(), grid.SizeX(), grid.SizeY(),
                                                    grid.SizeZ(), out);
    benchmark::DoNotOptimize(out.Positions.data());
  }
  // Four vertices make one quad.
  state.counters["quads"] = static_cast<double>(out.Positions.size() / 4);
}

void BM_MeshSolid62(benchmark::State& state) {
  Mesh(state, vg::SolidBlock(62, 62, 62, vg::Color(1, 2, 3)));
}
void BM_MeshStripedShell62(benchmark::State& state) {
  Mesh(state, vg::StripedShell(62, {vg::Color(200, 0, 0), vg::Color(0, 0, 200)}, 3));
}
void BM_MeshBuilding32x64x32(benchmark::State& state) {
  Mesh(state, vg::Building(vg::DefaultBuilding(32, 64, 32)));
}
void BM_MeshNoise62(benchmark::State& state) {
  Mesh(state, Noise(62));
}
void BM_MeshCheckerboard62(benchmark::State& state) {
  Mesh(state, Checkerboard(62));
}

BENCHMARK(BM_MeshSolid62)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeshStripedShell62)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeshBuilding32x64x32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeshNoise62)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeshCheckerboard62)->Unit(benchmark::kMicrosecond);

void BM_CarveSphere64(benchmark::State& state) {
  const auto full = vg::SolidBlock(64, 64, 64, vg::Color(100, 100, 100));
  auto grid = full.Copy();
  std::vector<VoxelData> removed;
  // Room for the whole grid, and clear keeps it, so no iteration pays for the list growing.
  removed.reserve(64 * 64 * 64);
  const int radius = static_cast<int>(state.range(0));
  for (auto _ : state) {
    removed.clear();
    // The centre is the middle of the grid, so even radius 20 stays inside, from 12 to 52 on each
    // axis.
    quillast::voxel_engine::destructions::jobs::CarveSphere(grid, radius, {32, 32, 32}, removed);
    benchmark::DoNotOptimize(removed.data());
    // The carve empties cells, so the grid is refilled from full with the clock stopped. Otherwise
    // the second iteration would find the hole already there and remove nothing. The copy has the
    // same length, so one memcpy covers it.
    state.PauseTiming();
    std::memcpy(grid.Data(), full.Data(), sizeof(int32_t) * full.Length());
    state.ResumeTiming();
  }
  state.counters["removed"] = static_cast<double>(removed.size());
}
BENCHMARK(BM_CarveSphere64)
    ->Arg(1)
    ->Arg(3)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond);

void BM_ReadGzipAsset64(benchmark::State& state) {
  // Written once before the loop, so that only reading is timed.
  const auto bytes =
      NativeArray3dSerializer::Serialize(vg::Building(vg::DefaultBuilding(64, 64, 64)), true);
  for (auto _ : state) {
    auto grid = NativeArray3dSerializer::Deserialize(bytes);
    benchmark::DoNotOptimize(grid.Data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadGzipAsset64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
