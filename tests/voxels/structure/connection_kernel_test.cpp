/*
 * Tests two questions about voxel clusters: whether two placed grids touch, and how many voxels
 * the first connected piece of a grid holds. The fast forms are checked on small hand-made cases
 * and then against plain, slow forms on seeded random grids. The two questions use different
 * contact rules: clusters need face contact to be linked, while voxels inside one piece also
 * connect over edges and corners.
 */
#include "voxels/engine/structure/connection_kernel.h"

#include <deque>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace quillast::voxel_engine::destructions::jobs {
namespace {

struct TestGrid {
  int32_t sx, sy, sz;
  std::vector<int32_t> cells;
  // The cast comes first so that the whole product is computed as size_t.
  TestGrid(int32_t x, int32_t y, int32_t z, int32_t fill = 0)
      : sx(x), sy(y), sz(z), cells(size_t(x) * y * z, fill) {}
  // The view points into this grid's own vector, so the grid has to outlive it.
  VoxelCells View() { return VoxelCells{sx, sy, sz, cells.data()}; }
  int32_t& At(int32_t x, int32_t y, int32_t z) {
    return cells[x + size_t(sx) * (y + size_t(sy) * z)];
  }
};

struct LinkCase {
  const char* name;
  glm::vec3 twoPos;
  bool touches;
};

TEST(ClusterLink, PredicateTable) {
  // Both grids are 2 x 2 x 2 with the first at the origin, so an offset of 2 along one axis makes
  // the faces meet. A gap of 0.005 still links and 0.02 does not; full overlap links too.
  const LinkCase cases[] = {
      {"face contact", {2, 0, 0}, true},     {"face contact from below", {0, -2, 0}, true},
      {"same place", {0, 0, 0}, true},       {"edge contact", {2, 2, 0}, false},
      {"corner contact", {2, 2, 2}, false},  {"gap of 0.005", {2.005f, 0, 0}, true},
      {"gap of 0.02", {2.02f, 0, 0}, false}, {"far apart", {10, 0, 0}, false},
  };
  for (const LinkCase& c : cases) {
    // The different fill words show that contact does not depend on equal cell values.
    TestGrid one(2, 2, 2, 7), two(2, 2, 2, 9);
    EXPECT_EQ(ClustersTouch(one.View(), {0, 0, 0}, two.View(), c.twoPos), c.touches) << c.name;
    EXPECT_EQ(ClustersTouchPlain(one.View(), {0, 0, 0}, two.View(), c.twoPos), c.touches) << c.name;
  }
}

TEST(ClusterLink, BoxesThatTouchWithoutTouchingVoxelsAreNotLinked) {
  // With the second grid at x = 3 the boxes meet exactly, but clearing its x = 0 layer leaves a
  // gap one voxel wide between solid cells.
  TestGrid one(3, 3, 3, 1), two(3, 3, 3, 1);
  for (int y = 0; y < 3; ++y)
    for (int z = 0; z < 3; ++z) two.At(0, y, z) = 0;  // the face towards `one` is gone
  EXPECT_FALSE(ClustersTouch(one.View(), {0, 0, 0}, two.View(), {3, 0, 0}));
  two.At(0, 1, 1) = 1;  // one voxel back: linked again
  EXPECT_TRUE(ClustersTouch(one.View(), {0, 0, 0}, two.View(), {3, 0, 0}));
}

TEST(ClusterLink, InnerVoxelsDoNotCount) {
  TestGrid big(3, 3, 3, 1);
  EXPECT_TRUE(IsVoxelInner(big.View(), 1, 1, 1));
  EXPECT_FALSE(IsVoxelInner(big.View(), 0, 1, 1));
  // An inner cell is inner whatever its own word.
  big.At(1, 1, 1) = 0;
  EXPECT_TRUE(IsVoxelInner(big.View(), 1, 1, 1));
}

// The order in which the three size arguments are evaluated is not fixed by the language, so the
// same seed can give other shapes with another compiler.
TestGrid RandomGrid(std::mt19937& rng, int32_t maxSize, double fill) {
  std::uniform_int_distribution<int32_t> size(1, maxSize);
  TestGrid g(size(rng), size(rng), size(rng));
  std::bernoulli_distribution solid(fill);
  for (int32_t& c : g.cells) c = solid(rng) ? 1 : 0;
  return g;
}

// The fast link test answers exactly as the plain one, also for fractional offsets near the
// bounds and for large coordinates.
TEST(ClusterLink, FastFormMatchesThePlainFormOnRandomCases) {
  std::mt19937 rng(99);
  // The values lie on both sides of 0.01 and close to it, where a difference in rounding between
  // the two forms would show.
  const float fractions[] = {0.0f, 0.005f, 0.01f, 0.0100001f, 0.02f, -0.005f, 0.5f, 0.99f};
  std::uniform_real_distribution<double> fill(0.1, 1.0);
  int touching = 0;
  for (int round = 0; round < 3000; ++round) {
    TestGrid one = RandomGrid(rng, 6, fill(rng));
    TestGrid two = RandomGrid(rng, 6, fill(rng));
    std::uniform_int_distribution<int32_t> offset(-7, 7);
    std::uniform_int_distribution<int32_t> pick(0, 7);
    // Near 4096 neighbouring floats are about 0.0005 apart, so every tenth round tests the small
    // gaps with coarse rounding.
    const float base = round % 10 == 0 ? 4096.0f : 0.0f;
    const glm::vec3 onePos{base + offset(rng) * 0.5f, base, base - 3};
    glm::vec3 twoPos = onePos;
    for (int axis = 0; axis < 3; ++axis)
      twoPos[axis] += static_cast<float>(offset(rng)) + fractions[pick(rng)];
    const bool plain = ClustersTouchPlain(one.View(), onePos, two.View(), twoPos);
    ASSERT_EQ(ClustersTouch(one.View(), onePos, two.View(), twoPos), plain) << "round " << round;
    touching += plain;
  }
  EXPECT_GT(touching, 100);  // the cases are not all trivially apart
}

// Breadth-first count exactly as first written: queue every solid neighbour, test on dequeue.
int64_t PlainFirstPieceCount(TestGrid g) {
  // The scan has x outermost and z innermost, and this order decides which piece is the first. The
  // grid comes in by value because counting erases cells.
  for (int x = 0; x < g.sx; ++x)
    for (int y = 0; y < g.sy; ++y)
      for (int z = 0; z < g.sz; ++z) {
        if (g.At(x, y, z) == 0) continue;
        int64_t sum = 0;
        std::deque<glm::ivec3> queue{{x, y, z}};
        while (!queue.empty()) {
          const glm::ivec3 q = queue.front();
          queue.pop_front();
          // A cell can be queued by several neighbours before its turn; the first dequeue clears
          // it and later ones are skipped, so it is counted once.
          if (g.At(q.x, q.y, q.z) == 0) continue;
          g.At(q.x, q.y, q.z) = 0;
          ++sum;
          // Visits 26 neighbours and the cell itself, which is already cleared and so not queued
          // again.
          for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
              for (int dz = -1; dz <= 1; ++dz) {
                const glm::ivec3 n = q + glm::ivec3{dx, dy, dz};
                if (n.x >= 0 && n.y >= 0 && n.z >= 0 && n.x < g.sx && n.y < g.sy && n.z < g.sz &&
                    g.At(n.x, n.y, n.z) != 0)
                  queue.push_back(n);
              }
        }
        // Returns after the first piece; the outer loops only look for its starting cell.
        return sum;
      }
  return 0;
}

TEST(ClusterIntegrity, FirstPieceCount) {
  TestGrid empty(4, 4, 4);
  EXPECT_EQ(FirstPieceCount(empty.View()), 0);
  TestGrid two(5, 1, 1);
  // The row reads 1 1 0 1 0, so the first piece has two voxels and the one after the gap is left
  // out.
  two.At(0, 0, 0) = two.At(1, 0, 0) = two.At(3, 0, 0) = 1;
  EXPECT_EQ(FirstPieceCount(two.View()), 2);
  TestGrid corner(2, 2, 2);
  corner.At(0, 0, 0) = corner.At(1, 1, 1) = 1;
  EXPECT_EQ(FirstPieceCount(corner.View()), 2);  // corners connect

  std::mt19937 rng(5);
  for (int round = 0; round < 500; ++round) {
    TestGrid g = RandomGrid(rng, 12, std::uniform_real_distribution<double>(0.02, 0.5)(rng));
    // Both counts start from the same g, so the comparison relies on FirstPieceCount leaving the
    // cells as they were.
    ASSERT_EQ(FirstPieceCount(g.View()), PlainFirstPieceCount(g)) << "round " << round;
  }
}

}  // namespace
}  // namespace quillast::voxel_engine::destructions::jobs
