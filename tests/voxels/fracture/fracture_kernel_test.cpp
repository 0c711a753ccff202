#include "voxels/engine/fracture/fracture_kernel.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "voxels/engine/fracture/xorshift_random.h"

namespace quillast::voxel_engine::destructions::jobs {
namespace {

struct TestGrid {
  int32_t sx, sy, sz;
  std::vector<int32_t> cells;
  TestGrid(int32_t x, int32_t y, int32_t z) : sx(x), sy(y), sz(z), cells(size_t(x) * y * z, 0) {}
  VoxelCells View() { return VoxelCells{sx, sy, sz, cells.data()}; }
  int32_t& At(int32_t x, int32_t y, int32_t z) {
    return cells[x + size_t(sx) * (y + size_t(sy) * z)];
  }
};

struct Result {
  std::vector<int32_t> clusters;
  std::vector<FractureVoxelData> voxels;
};

Result Fracture(TestGrid& g, FractureParams p) {
  Result r;
  std::vector<uint8_t> marks(g.cells.size(), 0);
  FractureBreak(p, g.View(), r.clusters, r.voxels);
  if (p.CollapseHangingVoxels) FractureCollapse(g.View(), marks, r.clusters, r.voxels);
  return r;
}

int32_t Word(int32_t x, int32_t y, int32_t z) {
  const uint32_t v = (uint32_t(x * 50 + 10) << 24) | (uint32_t(y * 60 + 5) << 16) |
                     (uint32_t(z * 70 + 3) << 8) | uint32_t((x + y + z) & 63);
  return static_cast<int32_t>(v);
}

TEST(XorshiftRandom, SeedsAndDrawsAreFixed) {
  EXPECT_EQ(XorshiftRandom::SeedFor({3, 3, 3}, 1), 11u);
  EXPECT_EQ(XorshiftRandom::SeedFor({-5, 0, 0}, 0), 6u);
  // The most negative sum keeps its sign under the absolute value.
  EXPECT_EQ(XorshiftRandom::SeedFor({INT32_MIN, 0, 0}, 0), 2147483649u);
  EXPECT_EQ(XorshiftRandom::SeedFor({INT32_MAX, 1, 0}, 0), 2147483649u);

  XorshiftRandom r(11);
  EXPECT_EQ(r.NextState(), 2974059u);
  EXPECT_EQ(r.NextState(), 738900491u);
  EXPECT_EQ(r.NextState(), 305599086u);

  XorshiftRandom sizes(1);
  const int32_t expected[] = {3, 3, 7, 3, 6};
  for (int32_t e : expected) EXPECT_EQ(sizes.NextInt(3, 10), e);
}

// A slab on one pillar; the hit takes the pillar's top, so both halves of the slab hang.
TEST(FractureKernel, GoldenHitOnSlabOverPillar) {
  TestGrid g(5, 4, 3);
  for (int y = 0; y < 3; ++y) g.At(2, y, 1) = Word(2, y, 1);
  for (int x = 0; x < 5; ++x)
    for (int z = 0; z < 3; ++z) g.At(x, 3, z) = Word(x, 3, z);

  const Result r = Fracture(g, FractureParams{1, 2, 5, true, {2, 2, 1}});

  EXPECT_EQ(r.clusters, (std::vector<int32_t>{2, 4, 6, 5}));
  const std::vector<FractureVoxelData> expected = {
      {{2, 1, 1}, 1849772292},  {{2, 2, 1}, 1853704453},  {{2, 3, 1}, 1857636614},
      {{2, 3, 0}, 1857618693},  {{3, 3, 1}, -1598469881}, {{2, 3, 2}, 1857654535},
      {{0, 3, 0}, 179897091},   {{0, 3, 1}, 179915012},   {{1, 3, 0}, 1018757892},
      {{1, 3, 1}, 1018775813},  {{0, 3, 2}, 179932933},   {{1, 3, 2}, 1018793734},
      {{3, 3, 0}, -1598487802}, {{4, 3, 0}, -759627001},  {{4, 3, 1}, -759609080},
      {{3, 3, 2}, -1598451960}, {{4, 3, 2}, -759591159}};
  EXPECT_EQ(r.voxels, expected);
  // Only the pillar's foot is left standing.
  int solid = 0;
  for (int32_t c : g.cells) solid += c != 0;
  EXPECT_EQ(solid, 1);
  EXPECT_NE(g.At(2, 0, 1), 0);
}

TestGrid RandomGrid(std::mt19937& rng, int32_t sx, int32_t sy, int32_t sz, double fill) {
  TestGrid g(sx, sy, sz);
  std::bernoulli_distribution solid(fill);
  std::uniform_int_distribution<int32_t> colour(1, INT32_MAX);
  for (int32_t& c : g.cells)
    if (solid(rng)) c = colour(rng);
  return g;
}

TEST(FractureKernel, SameHitOnIdenticalGridsGivesIdenticalResults) {
  std::mt19937 rng(7);
  TestGrid a = RandomGrid(rng, 24, 20, 16, 0.7);
  TestGrid b = a;
  const FractureParams p{4, 3, 10, true, {10, 8, 7}};
  const Result ra = Fracture(a, p);
  const Result rb = Fracture(b, p);
  EXPECT_EQ(ra.clusters, rb.clusters);
  EXPECT_EQ(ra.voxels, rb.voxels);
  EXPECT_EQ(a.cells, b.cells);
  EXPECT_FALSE(ra.clusters.empty());
}

TEST(FractureKernel, ResultInvariantsHold) {
  std::mt19937 rng(11);
  for (int round = 0; round < 20; ++round) {
    TestGrid g = RandomGrid(rng, 12, 10, 9, 0.6);
    const TestGrid before = g;
    std::uniform_int_distribution<int32_t> coord(0, 9);
    const Result r = Fracture(
        g, FractureParams{coord(rng) % 4, 1, 6, true, {coord(rng), coord(rng), coord(rng) % 9}});
    size_t sum = 0;
    for (int32_t len : r.clusters) {
      EXPECT_GE(len, 1);
      sum += static_cast<size_t>(len);
    }
    EXPECT_EQ(sum, r.voxels.size());
    // Every reported voxel carries its word from before the hit and is gone now.
    for (const FractureVoxelData& v : r.voxels) {
      const size_t i = v.Position.x + size_t(g.sx) * (v.Position.y + size_t(g.sy) * v.Position.z);
      EXPECT_EQ(before.cells[i], v.Color);
      EXPECT_EQ(g.cells[i], 0);
    }
  }
}

TEST(FractureKernel, BreakEdgeCases) {
  {  // Radius 0 breaks at most the centre cell, which may still grow.
    TestGrid g(3, 1, 1);
    for (int x = 0; x < 3; ++x) g.At(x, 0, 0) = 5;
    const Result r = Fracture(g, FractureParams{0, 3, 3, false, {1, 0, 0}});
    EXPECT_EQ(r.clusters, std::vector<int32_t>{3});
  }
  {  // Min equal to max gives every cluster that size; a target below 2 gives single voxels.
    TestGrid g(6, 6, 6);
    for (int32_t& c : g.cells) c = 9;
    const Result r = Fracture(g, FractureParams{2, 1, 1, false, {3, 3, 3}});
    EXPECT_EQ(r.clusters, std::vector<int32_t>(33, 1));
    TestGrid h(8, 8, 8);
    for (int32_t& c : h.cells) c = 9;
    const Result s = Fracture(h, FractureParams{1, 4, 4, false, {4, 4, 4}});
    // Growth takes sphere cells too, so there are fewer seeds than cells, all of one size.
    ASSERT_FALSE(s.clusters.empty());
    EXPECT_EQ(s.clusters, std::vector<int32_t>(s.clusters.size(), 4));
  }
  {  // An isolated voxel ends as a cluster of 1 after its failed searches.
    TestGrid g(3, 3, 3);
    g.At(1, 1, 1) = 3;
    const Result r = Fracture(g, FractureParams{1, 5, 6, false, {1, 1, 1}});
    EXPECT_EQ(r.clusters, std::vector<int32_t>{1});
  }
  {  // A huge radius is clipped to the grid and simply takes everything.
    TestGrid g(4, 4, 4);
    for (int32_t& c : g.cells) c = 1;
    const Result r = Fracture(g, FractureParams{1 << 30, 1, 2, false, {0, 0, 0}});
    EXPECT_EQ(r.voxels.size(), 64u);
  }
}

TEST(FractureKernel, HangingPassKeepsGroundedPartsAndDropsFloatingOnes) {
  TestGrid g(6, 6, 3);
  // A tower on the ground with a voxel held only at a corner: it stands with the tower.
  for (int y = 0; y < 4; ++y) g.At(0, y, 0) = 1;
  g.At(1, 4, 1) = 2;
  // A floating block, however large, goes as one cluster.
  for (int x = 3; x < 6; ++x)
    for (int y = 2; y < 6; ++y)
      for (int z = 0; z < 3; ++z) g.At(x, y, z) = 3;
  // Nothing is broken by a negative radius, but the pass still runs.
  const Result r = Fracture(g, FractureParams{-1, 3, 10, true, {0, 0, 0}});
  EXPECT_EQ(r.clusters, std::vector<int32_t>{36});
  EXPECT_NE(g.At(1, 4, 1), 0);
  for (int y = 0; y < 4; ++y) EXPECT_NE(g.At(0, y, 0), 0);
  EXPECT_EQ(g.At(4, 3, 1), 0);
}

// The hanging-part pass over runs gives exactly what the cell-by-cell pass gives.
TEST(FractureKernel, FastHangingPassMatchesThePlainPass) {
  std::mt19937 rng(2024);
  for (int round = 0; round < 300; ++round) {
    std::uniform_int_distribution<int32_t> size(1, 14);
    std::uniform_real_distribution<double> fill(0.05, 0.6);
    TestGrid a = RandomGrid(rng, size(rng), size(rng), size(rng), fill(rng));
    TestGrid b = a;
    std::vector<uint8_t> marksA(a.cells.size(), 0), marksB(b.cells.size(), 0);
    Result ra, rb;
    FractureCollapse(a.View(), marksA, ra.clusters, ra.voxels);
    FractureCollapsePlain(b.View(), marksB, rb.clusters, rb.voxels);
    ASSERT_EQ(ra.clusters, rb.clusters) << "round " << round;
    ASSERT_EQ(ra.voxels, rb.voxels) << "round " << round;
    ASSERT_EQ(a.cells, b.cells) << "round " << round;
    ASSERT_EQ(marksA, std::vector<uint8_t>(a.cells.size(), 0));
  }
}

}  // namespace
}  // namespace quillast::voxel_engine::destructions::jobs
