// Fracture hits, the cluster link test and the integrity flood on building-sized grids.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "voxels/engine/fracture/fracture_kernel.h"
#include "voxels/engine/fracture/fracture_voxels_job.h"
#include "voxels/engine/structure/connection_kernel.h"

namespace {

using quillast::voxel_engine::destructions::jobs::ClustersTouch;
using quillast::voxel_engine::destructions::jobs::ClustersTouchPlain;
using quillast::voxel_engine::destructions::jobs::FirstPieceCount;
using quillast::voxel_engine::destructions::jobs::FractureBreak;
using quillast::voxel_engine::destructions::jobs::FractureCollapse;
using quillast::voxel_engine::destructions::jobs::FractureCollapsePlain;
using quillast::voxel_engine::destructions::jobs::FractureParams;
using quillast::voxel_engine::destructions::jobs::FractureVoxelData;
using quillast::voxel_engine::destructions::jobs::VoxelCells;

// Cells are stored with x running fastest, then y, then z, and 0 means empty. View points into the
// vector without owning it, so take a new one after anything that may reallocate or replace cells.
struct Grid {
  int32_t sx, sy, sz;
  std::vector<int32_t> cells;
  // Widening the first factor makes the whole product size_t, so a large grid doesn't overflow 32
  // bits.
  Grid(int32_t x, int32_t y, int32_t z) : sx(x), sy(y), sz(z), cells(size_t(x) * y * z, 0) {}
  VoxelCells View() { return VoxelCells{sx, sy, sz, cells.data()}; }
  int32_t& At(int32_t x, int32_t y, int32_t z) {
    // In a 128 x 128 x 64 grid, cell (1, 2, 3) is 1 + 128 * (2 + 128 * 3) = 49409. There is no
    // bounds check.
    return cells[x + size_t(sx) * (y + size_t(sy) * z)];
  }
};

// A building: two-voxel outer walls with windows, a floor every eight levels, a full ground slab.
Grid Building(int32_t size) {
  Grid g(size, size, size);
  // As an int32_t the wall value is negative, so a filled cell has to be recognised by being
  // non-zero, not by being positive.
  const int32_t wall = 0x80808000, slab = 0x60606000, glassless = 0;
  for (int32_t z = 0; z < size; ++z)
    for (int32_t y = 0; y < size; ++y)
      for (int32_t x = 0; x < size; ++x) {
        const bool outer = x < 2 || z < 2 || x >= size - 2 || z >= size - 2;
        const bool floor = y % 8 == 0;
        // Distance along whichever wall the cell is in: z for the two x walls, x for the others.
        // Both layers of a wall get the same value, so a window goes right through.
        const int32_t along = (x < 2 || x >= size - 2) ? z : x;
        // Windows are three levels high and up to two cells wide, repeating every six: cells 8 and
        // 9 at levels 11 to 13 are open. The last two tests keep the corners closed.
        const bool window = outer && !floor && y % 8 >= 3 && y % 8 <= 5 && along % 6 >= 2 &&
                            along % 6 <= 3 && along > 2 && along < size - 3;
        // Tested first, so a slab runs through the walls too and each storey rests on a complete
        // layer.
        if (floor)
          g.At(x, y, z) = slab;
        else if (outer)
          g.At(x, y, z) = window ? glassless : wall + (y & 7);
      }
  return g;
}

Grid Block(int32_t sx, int32_t sy, int32_t sz) {
  Grid g(sx, sy, sz);
  // The low two bits cycle with the index, so neighbours along x differ in value while all cells
  // stay filled.
  for (size_t i = 0; i < g.cells.size(); ++i) g.cells[i] = 0x40404000 | int32_t(i & 3);
  return g;
}

void RunHit(benchmark::State& state, const Grid& source, glm::ivec3 at, bool plain) {
  // The 3, 10 and true are what RunJob sets as MinSize, MaxSize and CollapseHangingVoxels, so both
  // measure the same hit.
  const FractureParams params{static_cast<int32_t>(state.range(0)), 3, 10, true, at};
  std::vector<uint8_t> marks(source.cells.size(), 0);
  std::vector<int32_t> clusters;
  std::vector<FractureVoxelData> voxels;
  Grid grid = source;
  for (auto _ : state) {
    state.PauseTiming();
    // A hit cuts into the grid, so it is restored with the clock stopped. Same-sized assignment
    // and clear reuse the storage already there.
    grid.cells = source.cells;
    clusters.clear();
    voxels.clear();
    state.ResumeTiming();
    // The break comes first, as the collapse pass looks for parts left hanging in the grid just
    // cut. Both are given the same two lists.
    FractureBreak(params, grid.View(), clusters, voxels);
    if (plain)
      FractureCollapsePlain(grid.View(), marks, clusters, voxels);
    else
      FractureCollapse(grid.View(), marks, clusters, voxels);
    benchmark::DoNotOptimize(voxels.data());
  }
  state.counters["clusters"] = static_cast<double>(clusters.size());
  state.counters["voxels"] = static_cast<double>(voxels.size());
}

// The whole job as a worker runs it: break, hanging-part pass, results into the native lists.
void RunJob(benchmark::State& state, const Grid& source, glm::ivec3 at) {
  using quillast::voxel_engine::NativeArray3d;
  using quillast::voxel_engine::destructions::jobs::FractureData;
  using quillast::voxel_engine::destructions::jobs::FractureVoxelsJob;
  NativeArray3d<int32_t> grid(source.sx, source.sy, source.sz);
  engine::jobs::NativeArray<uint8_t> marks(grid.Length(), engine::jobs::Allocator::Persistent);
  int64_t clusters = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(source.cells.begin(), source.cells.end(), grid.Data());
    FractureData result(quillast::voxel_engine::Allocator::Persistent);
    FractureVoxelsJob job;
    job.Radius = static_cast<int32_t>(state.range(0));
    job.MinSize = 3;
    job.MaxSize = 10;
    job.CollapseHangingVoxels = true;
    job.LocalPoint = at;
    job.Voxels = grid;
    job.ResultClusters = result.ClustersLengths;
    job.ResultVoxels = result.Voxels;
    job.IntergrityCheck = marks;
    state.ResumeTiming();
    job.Execute();
    // Read before Dispose releases the lists.
    clusters = result.ClustersLengths.Length();
    state.PauseTiming();
    result.Dispose();
    // The timer must be running when the loop comes round, because the next iteration begins by
    // pausing it.
    state.ResumeTiming();
  }
  state.counters["clusters"] = static_cast<double>(clusters);
}

void BM_FractureJob_Building64(benchmark::State& state) {
  // Static, because the library calls this function several times while it settles the iteration
  // count, and the building need only be made once. RunJob copies from it and leaves it unchanged.
  static const Grid building = Building(64);
  // The point is inside a window opening: level 20 is 4 above a floor and 32 % 6 is 2. The broken
  // voxels come from the wall around it.
  RunJob(state, building, {1, 20, 32});
}
BENCHMARK(BM_FractureJob_Building64)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

// A hit low on a corner pillar cuts a tower loose from the ground.
void BM_FractureJob_Building64_CutsTower(benchmark::State& state) {
  static const Grid tower = [] {
    Grid g = Building(64);
    // Keeps just the 8 x 8 corner column from level 2 up. Level 1 goes as well and is put back by
    // the last loop.
    for (int32_t y = 1; y < 64; ++y)
      for (int32_t z = 0; z < 64; ++z)
        for (int32_t x = 0; x < 64; ++x)
          if (x >= 8 || z >= 8 || y <= 1) g.At(x, y, z) = 0;
    for (int32_t y = 2; y < 40; ++y)
      for (int32_t z = 0; z < 8; ++z)
        for (int32_t x = 0; x < 8; ++x) g.At(x, y, z) = 0x20202000;
    // The ground slab is removed and then restored under the column alone, so the tower stands on
    // an 8 x 8 foot with nothing beside it.
    for (int32_t z = 0; z < 64; ++z)
      for (int32_t x = 0; x < 64; ++x) g.At(x, 0, z) = 0;
    for (int32_t z = 0; z < 8; ++z)
      for (int32_t x = 0; x < 8; ++x) g.At(x, 0, z) = g.At(x, 1, z) = 0x20202000;
    return g;
  }();
  RunJob(state, tower, {4, 1, 4});
}
BENCHMARK(BM_FractureJob_Building64_CutsTower)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_FractureJob_Block128x128x64(benchmark::State& state) {
  static const Grid block = Block(128, 128, 64);
  // The point is on the z = 0 face of a solid block, so the hit has material all round on the
  // inner side.
  RunJob(state, block, {64, 20, 0});
}
BENCHMARK(BM_FractureJob_Block128x128x64)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_FractureHit_Building64(benchmark::State& state) {
  static const Grid building = Building(64);
  RunHit(state, building, {1, 20, 32}, false);
}
BENCHMARK(BM_FractureHit_Building64)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_FractureHit_Block128x128x64(benchmark::State& state) {
  static const Grid block = Block(128, 128, 64);
  RunHit(state, block, {64, 20, 0}, false);
}
BENCHMARK(BM_FractureHit_Block128x128x64)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

// The hanging-part pass cell by cell, for comparison.
void BM_FractureHitPlainCollapse_Building64(benchmark::State& state) {
  static const Grid building = Building(64);
  RunHit(state, building, {1, 20, 32}, true);
}
BENCHMARK(BM_FractureHitPlainCollapse_Building64)->Arg(5)->Unit(benchmark::kMicrosecond);

void RunLink(benchmark::State& state, bool plain, bool voxelsTouch) {
  // The second block is placed at x = 32, so its first layer lies directly against layer 31 of the
  // first.
  Grid one = Block(32, 32, 32), two = Block(32, 32, 32);
  // Emptying that layer leaves the bounding boxes adjacent but a one-cell gap between filled
  // voxels, so there is no contact to end the search early.
  if (!voxelsTouch)
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t z = 0; z < 32; ++z) two.At(0, y, z) = 0;
  for (auto _ : state) {
    const bool linked = plain ? ClustersTouchPlain(one.View(), {0, 0, 0}, two.View(), {32, 0, 0})
                              : ClustersTouch(one.View(), {0, 0, 0}, two.View(), {32, 0, 0});
    benchmark::DoNotOptimize(linked);
  }
}

void BM_ClusterLink_Touching32(benchmark::State& state) {
  RunLink(state, false, true);
}
void BM_ClusterLink_BoxesOnly32(benchmark::State& state) {
  RunLink(state, false, false);
}
void BM_ClusterLinkPlain_Touching32(benchmark::State& state) {
  RunLink(state, true, true);
}
void BM_ClusterLinkPlain_BoxesOnly32(benchmark::State& state) {
  RunLink(state, true, false);
}
BENCHMARK(BM_ClusterLink_Touching32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClusterLink_BoxesOnly32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClusterLinkPlain_Touching32)->Unit(benchmark::kMicrosecond);
// Reported in milliseconds, unlike the three above, so convert before comparing.
BENCHMARK(BM_ClusterLinkPlain_BoxesOnly32)->Unit(benchmark::kMillisecond);

void BM_IntegrityFlood64(benchmark::State& state) {
  // A solid block is a single connected piece, so the flood has all 64 * 64 * 64 = 262144 cells to
  // reach, the most a grid of this size can give.
  Grid cluster = Block(64, 64, 64);
  for (auto _ : state) benchmark::DoNotOptimize(FirstPieceCount(cluster.View()));
}
BENCHMARK(BM_IntegrityFlood64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
