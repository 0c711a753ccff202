/*
 * Checks how triangles are grouped into UV islands and how a free rectangle is chosen for an
 * island. Hand-made meshes fix the joining rule, the areas and the bounds, and a recursive
 * reference then checks the grouping and the visiting order on random meshes. The order inside
 * TriangleIndices is part of what is compared, so a change that finds the same islands in another
 * order fails here.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/utils/uv/uv_utils.h"
#include "engine/render/mesh.h"

namespace {

using tarnwell::FreeSpaceRect;

// Plain recursive visit: the order the explicit stack must reproduce.
void VisitRecursive(std::uint32_t t, const std::vector<std::uint32_t>& idx,
                    const std::vector<glm::vec2>& uv, std::vector<bool>& seen,
                    std::vector<std::uint32_t>& out) {
  // A triangle is marked and listed when it is entered, not when a neighbour first notices it. If
  // 0 touches 1 and 2, and only 1 touches 3, the order is 0, 1, 3, 2; marking neighbours early
  // would give 0, 1, 2, 3.
  seen[t] = true;
  out.push_back(t);
  for (std::uint32_t o = 0; o < seen.size(); ++o) {
    // Tested again on every pass because the recursive call below may have reached later triangles
    // already.
    if (seen[o]) continue;
    bool share = false;
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) {
        const glm::vec2 d = uv[idx[3 * t + a]] - uv[idx[3 * o + b]];
        // Compares squared distance, so corners count as shared when they are less than 1e-5
        // apart, whatever their vertex indices are.
        share = share || d.x * d.x + d.y * d.y < 1e-10f;
      }
    }
    if (share) VisitRecursive(o, idx, uv, seen, out);
  }
}

std::vector<std::vector<std::uint32_t>> ReferenceIslands(const std::vector<std::uint32_t>& idx,
                                                         const std::vector<glm::vec2>& uv) {
  std::vector<bool> seen(idx.size() / 3, false);
  std::vector<std::vector<std::uint32_t>> islands;
  // Each triangle not yet seen starts a new island, so islands are ordered by their lowest
  // triangle index.
  for (std::uint32_t t = 0; t < seen.size(); ++t) {
    if (!seen[t]) VisitRecursive(t, idx, uv, seen, islands.emplace_back());
  }
  return islands;
}

TEST(UVUtils, SharedUVsJoinTrianglesButSharedPositionsDoNot) {
  // Two triangles on one quad: vertices 1 and 2 are shared in the index buffer (one island).
  const std::vector<std::uint32_t> joined = {0, 1, 2, 2, 1, 3};
  const std::vector<glm::vec2> quad = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  const auto one = UVUtils::GetUVIslands(joined, quad);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].TriangleIndices, (std::vector<std::uint32_t>{0, 1}));
  // Each half of the unit quad covers 0.5, and an island's area is the sum over its triangles.
  EXPECT_FLOAT_EQ(one[0].Area, 1.0f);
  EXPECT_FLOAT_EQ(one[0].UVBounds.width, 1.0f);
  EXPECT_FLOAT_EQ(one[0].UVBounds.height, 1.0f);

  // Same positions, but the second triangle's UVs are moved away: two islands.
  const std::vector<std::uint32_t> split = {0, 1, 2, 3, 4, 5};
  const std::vector<glm::vec2> apart = {{0, 0}, {1, 0}, {0, 1}, {3, 1}, {4, 0}, {4, 1}};
  const auto two = UVUtils::GetUVIslands(split, apart);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1].TriangleIndices, (std::vector<std::uint32_t>{1}));
  EXPECT_FLOAT_EQ(two[1].UVBounds.x, 3.0f);
  EXPECT_FLOAT_EQ(two[1].Area, 0.5f);
}

TEST(UVUtils, MeshesAreReadThroughTheirFirstUVChannel) {
  // One quad of shared positions; only the UVs tell the halves apart.
  engine::render::Mesh mesh;
  // Vertices 1 and 3 share a position, as do 2 and 4, but no index is used by both triangles. With
  // the first UVs the halves stop at 0.4 and start at 0.6, giving two islands; with the second the
  // edge UVs are equal and join them.
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  mesh.SetTriangles({0, 1, 2, 3, 5, 4});
  mesh.SetUVs({{0, 0}, {0.4f, 0}, {0, 0.4f}, {0.6f, 0.6f}, {0.6f, 1}, {1, 1}});
  EXPECT_EQ(UVUtils::GetUVIslands(mesh).size(), 2u);
  mesh.SetUVs({{0, 0}, {1, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}});
  EXPECT_EQ(UVUtils::GetUVIslands(mesh).size(), 1u);
}

TEST(UVUtils, ExplicitStackMatchesRecursiveVisitOnRandomMeshes) {
  // The fixed seed makes a failing mesh number repeatable with the same standard library.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> cell(0, 5);
  for (int mesh = 0; mesh < 50; ++mesh) {
    std::vector<glm::vec2> uv(18);
    // Whole numbers from 0 to 5 make coinciding UVs frequent. Points are either equal or at least
    // 1 apart, so the tolerance never decides a case.
    for (auto& p : uv) p = {static_cast<float>(cell(rng)), static_cast<float>(cell(rng))};
    std::uniform_int_distribution<std::uint32_t> pick(0, uv.size() - 1);
    std::vector<std::uint32_t> idx(3 * 12);
    for (auto& i : idx) i = pick(rng);
    const auto islands = UVUtils::GetUVIslands(idx, uv);
    const auto reference = ReferenceIslands(idx, uv);
    // Stops on a count mismatch, because the loop below indexes reference by island number.
    ASSERT_EQ(islands.size(), reference.size()) << "mesh " << mesh;
    for (std::size_t i = 0; i < islands.size(); ++i) {
      EXPECT_EQ(islands[i].TriangleIndices, reference[i]) << "mesh " << mesh << " island " << i;
    }
  }
}

TEST(UVUtils, IndexPastTheUVsIsAnArgumentError) {
  // Index 5 points past the three UVs, whose last valid index is 2.
  const std::vector<std::uint32_t> idx = {0, 1, 5};
  const std::vector<glm::vec2> uv = {{0, 0}, {1, 0}, {0, 1}};
  EXPECT_THROW(UVUtils::GetUVIslands(idx, uv), std::invalid_argument);
}

TEST(UVUtils, BestFitTakesSmallestFittingRectangleEarliestOnTies) {
  UVIsland island;
  island.UVBounds = {0, 0, 2, 2};
  struct Case {
    std::vector<FreeSpaceRect> rects;
    int expected;  // index into rects, -1 for none
  };
  // The island is 2 by 2. A 3 by 3 space beats 4 by 4, and of two equal ones the first wins. A 1
  // by 9 strip has more area than the island but one side is too short, so area alone must not
  // decide.
  const Case cases[] = {
      {{{0, 0, 4, 4}, {1, 0, 3, 3}}, 1},
      {{{0, 0, 3, 3}, {1, 0, 3, 3}}, 0},
      {{{0, 0, 1, 9}, {1, 0, 9, 1}}, -1},
      {{}, -1},
  };
  for (const Case& c : cases) {
    const auto best = UVUtils::BestFitFreeSpaceRect(island, c.rects);
    if (c.expected < 0) {
      EXPECT_FALSE(best.has_value());
    } else {
      ASSERT_TRUE(best.has_value());
      // The two rectangles of a pair differ in x, so x alone tells which one was returned.
      EXPECT_FLOAT_EQ(best->x, c.rects[c.expected].x);
    }
  }
}

}  // namespace
