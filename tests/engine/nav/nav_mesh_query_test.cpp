#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/world.h"
#include "tests/engine/nav/nav_fixture.h"

namespace engine::nav {
namespace {

using nav_test::BoxSource;

constexpr float kInf = std::numeric_limits<float>::infinity();

class NavQueries : public ::testing::Test {
 protected:
  void Bake(std::vector<NavMeshBuildSource> sources) {
    data_ = NavMeshData::Build(sources, nav_test::SmallSettings());
    system_.SetNavMeshData(data_);
  }
  // Ground 20 x 20 with its top at y 0, area 0; a 2 m block at the origin; a street strip of
  // area 3 along z = 6..8; a raised island of its own at x 30.
  void BakeLevel() {
    Bake({BoxSource({-10, -1, -10}, {10, 0, 10}), BoxSource({-1, 0, -1}, {1, 2, 1}),
          BoxSource({-10, 0, 6}, {10, 0.05f, 8}, 3), BoxSource({28, 4, -2}, {32, 5, 2})});
  }

  scene::World world_;
  NavSystem& system_ = NavSystem::For(world_);
  std::shared_ptr<NavMeshData> data_;
};

TEST_F(NavQueries, FacesSeenFromAboveAreFloorAndFlippedOnesAreNot) {
  // The voxel mesher's winding: the top of the ground is floor.
  Bake({BoxSource({-10, -1, -10}, {10, 0, 10})});
  NavMeshHit hit;
  ASSERT_TRUE(system_.SamplePosition({3, 0.5f, 3}, &hit, 1.0f, kAllAreas));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
  EXPECT_NEAR(hit.position.x, 3.0f, 1e-3f);

  // Wound the other way the ground's top faces down: nothing is floor near the top.
  Bake({nav_test::Flipped(BoxSource({-10, -1, -10}, {10, 0, 10}))});
  EXPECT_FALSE(system_.SamplePosition({3, 0.5f, 3}, &hit, 1.0f, kAllAreas));
  EXPECT_FALSE(hit.hit);
}

TEST_F(NavQueries, SampleFindsTheNearestPointWithinTheRadiusOnTheMask) {
  BakeLevel();
  EXPECT_GT(data_->PolygonCount(3), 0);
  NavMeshHit hit;
  // On the ground, any area.
  ASSERT_TRUE(system_.SamplePosition({-5, 0.3f, 0}, &hit, 1.0f, kAllAreas));
  EXPECT_EQ(hit.mask, 1 << 0);
  EXPECT_NEAR(hit.distance, glm::distance(hit.position, glm::vec3(-5, 0.3f, 0)), 1e-4f);
  // Streets only (mask 8): the strip is 6 m away, beyond a radius of 5, within 8.
  EXPECT_FALSE(system_.SamplePosition({-5, 0, 0}, &hit, 5.0f, 1 << 3));
  ASSERT_TRUE(system_.SamplePosition({-5, 0, 0}, &hit, 8.0f, 1 << 3));
  EXPECT_EQ(hit.mask, 1 << 3);
  EXPECT_GT(hit.position.z, 5.9f);
  // No limit: a point far from everything still finds the nearest floor, the island.
  ASSERT_TRUE(system_.SamplePosition({60, 5, 0}, &hit, kInf, kAllAreas));
  EXPECT_NEAR(hit.position.x, 32.0f - 0.4f, 0.3f);
  // An empty mask finds nothing.
  EXPECT_FALSE(system_.SamplePosition({-5, 0, 0}, &hit, kInf, 0));
}

TEST_F(NavQueries, PathsAreCompletePartialOrInvalid) {
  BakeLevel();
  NavMeshPath path;
  // Round the block: complete, from start to end, with turning points beside the block.
  ASSERT_TRUE(system_.CalculatePath({-5, 0, 0}, {5, 0, 0}, kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, -5.0f, 0.01f);
  EXPECT_NEAR(path.corners.back().x, 5.0f, 0.01f);
  for (const glm::vec3& c : path.corners) {
    EXPECT_FALSE(std::abs(c.x) < 1.0f && std::abs(c.z) < 1.0f) << "a corner inside the block";
  }

  // To the island, which no floor reaches: partial, ending on the ground nearest it.
  ASSERT_TRUE(system_.CalculatePath({-5, 0, 0}, {30, 5, 0}, kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  EXPECT_GT(path.corners.back().x, 9.0f);

  // Area n is flag bit n: over streets only, the ground start is off the mesh.
  EXPECT_FALSE(system_.CalculatePath({-5, 0, 0}, {5, 0, 7}, 1 << 3, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
  EXPECT_TRUE(system_.CalculatePath({-5, 0, 7}, {5, 0, 7}, 1 << 3, path));
  // A target far off every mesh.
  EXPECT_FALSE(system_.CalculatePath({-5, 0, 0}, {100, 0, 100}, kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavQueries, WithoutAMeshNothingIsFound) {
  NavMeshHit hit;
  NavMeshPath path;
  EXPECT_FALSE(system_.SamplePosition({0, 0, 0}, &hit, kInf, kAllAreas));
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, kAllAreas, path));
}

TEST_F(NavQueries, BadSourcesAreRefused) {
  auto src = BoxSource({0, 0, 0}, {1, 1, 1});
  src.area = kAreaCount;
  EXPECT_THROW(Bake({src}), std::invalid_argument);
  src.area = 0;
  src.indices[4] = 99;
  EXPECT_THROW(Bake({src}), std::invalid_argument);
}

}  // namespace
}  // namespace engine::nav
