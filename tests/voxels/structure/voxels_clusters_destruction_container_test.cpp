/*
 * Checks how linked voxel clusters come down: by losing their chain to a fixed cluster, by a split
 * in their own grid, or not at all when the container is destroyed or the runtime tests are off.
 * Each test adds clusters, links them by index with Graph, sets the container's options and calls
 * Start before it does any damage. Frames are ticked by hand, so the delays pass in ticked time.
 */
#include "voxels/engine/structure/voxels_clusters_destruction_container.h"

#include <gtest/gtest.h>

#include "engine/scene/log.h"
#include "tests/voxels/structure/structure_support.h"

namespace quillast::voxel_engine::destructions {
namespace {

using engine::scene::Ref;
using testing::Structure;

struct ClustersTest : ::testing::Test {
  voxel_engine::testing::VoxelScene scene;
  // The configuration is static and outlives a test, so each test begins by putting back default
  // values.
  void SetUp() override { VoxelEngineConfig::Set({}); }

  // Graph has to come first, because Watching stays false while the structure has no container.
  void Start(Structure& s) {
    ASSERT_TRUE(scene.FramesUntil([&] { return s.Watching(); }));
  }
};

// fixed F - A - B in a column: when A goes, B follows 200 ms later.
TEST_F(ClustersTest, AnUnsupportedClusterCollapsesAfterTheDelay) {
  Structure s(scene, "tower");
  auto f = s.AddCluster("F", {0, 0, 0}, {2, 2, 2});
  auto a = s.AddCluster("A", {0, 2, 0}, {2, 2, 2});
  auto b = s.AddCluster("B", {0, 4, 0}, {2, 2, 2});
  s.Graph({{0, 1}, {1, 2}}, {0});
  s.container->updateConnectionsInRuntime = false;
  s.container->updateIntegrityInRuntime = false;
  Start(s);
  a->Collapse();
  // 0.15 s lies below the 200 ms delay; the further 0.1 s brings the total to about 0.25 s, past
  // it.
  scene.Seconds(0.15f);
  EXPECT_FALSE(b->IsCollapsed());
  scene.Seconds(0.1f);
  EXPECT_TRUE(b->IsCollapsed());
  EXPECT_FALSE(f->IsCollapsed());  // a fixed cluster is never brought down by the structure
}

TEST_F(ClustersTest, AClusterWithAnotherChainToAFixedOneStands) {
  Structure s(scene, "arch");
  s.AddCluster("F1", {0, 0, 0}, {2, 2, 2});
  auto a = s.AddCluster("A", {0, 2, 0}, {2, 2, 2});
  auto b = s.AddCluster("B", {2, 2, 0}, {2, 2, 2});
  auto c = s.AddCluster("C", {4, 2, 0}, {2, 2, 2});
  s.AddCluster("F2", {4, 0, 0}, {2, 2, 2});
  // Nodes 0 and 4 are fixed, so B (node 2) hangs on two chains, through A to F1 and through C to
  // F2. Losing A leaves the second one.
  s.Graph({{0, 1}, {1, 2}, {2, 3}, {3, 4}}, {0, 4});
  s.container->updateConnectionsInRuntime = false;
  s.container->updateIntegrityInRuntime = false;
  Start(s);
  a->Collapse();
  scene.Seconds(1.0f);
  EXPECT_FALSE(b->IsCollapsed());
  c->Collapse();
  scene.Seconds(0.25f);
  EXPECT_TRUE(b->IsCollapsed());  // now cut off on both sides
}

TEST_F(ClustersTest, DestroyingTheContainerCancelsAPendingCollapse) {
  Structure s(scene, "tower");
  s.AddCluster("F", {0, 0, 0}, {2, 2, 2});
  auto a = s.AddCluster("A", {0, 2, 0}, {2, 2, 2});
  auto b = s.AddCluster("B", {0, 4, 0}, {2, 2, 2});
  s.Graph({{0, 1}, {1, 2}}, {0});
  Start(s);
  a->Collapse();
  scene.Seconds(0.1f);
  // After 0.1 s of the 200 ms delay the collapse of B is still pending; the 0.5 s ticked
  // afterwards would be ample for it to happen.
  engine::scene::Object::Destroy(s.container);
  scene.Seconds(0.5f);
  EXPECT_FALSE(b->IsCollapsed());
}

TEST_F(ClustersTest, LinksOfClustersThatNoLongerTouchAreDroppedOnBothSides) {
  Structure s(scene, "wall");
  auto a = s.AddCluster("A", {0, 0, 0}, {3, 3, 3}, 100.0f);
  auto b = s.AddCluster("B", {3, 0, 0}, {3, 3, 3}, 100.0f);
  s.Graph({{0, 1}}, {0, 1});
  s.container->updateIntegrityInRuntime = false;
  Start(s);
  // Damage to A that leaves the shared face: the re-test keeps the link.
  a->MarkDirty();
  // No frame has run since MarkDirty, so the check counts as under way at once. Waiting for its
  // end keeps the edit below out of this first check.
  EXPECT_TRUE(s.container->IsCheckingConnections(a.Get()));
  ASSERT_TRUE(scene.FramesUntil([&] { return !s.container->IsCheckingConnections(a.Get()); }));
  EXPECT_TRUE(s.container->IsNeighbours(a.Get(), b.Get()));
  // A's face towards B is gone: the next re-test drops the link on both sides.
  for (int y = 0; y < 3; ++y)
    for (int z = 0; z < 3; ++z) a->GetVoxelsContainer()->Data(2, y, z) = 0;
  // The nine cells cleared at x=2 are the whole layer of A that meets B at x=3.
  a->MarkDirty();
  ASSERT_TRUE(scene.FramesUntil([&] { return !s.container->IsNeighbours(a.Get(), b.Get()); }));
  // No frame runs between the two questions, so both directions of the link must go in the same
  // frame.
  EXPECT_FALSE(s.container->IsNeighbours(b.Get(), a.Get()));
}

// The cut at x=3.5 falls in cell 3 of 7 and leaves cells 0 to 2 and 4 to 6 as separate pieces. A
// is fixed, yet it is expected to collapse: being fixed does not shield a cluster from the split
// test.
TEST_F(ClustersTest, AClusterCutInTwoCollapsesAfterTheSplitTest) {
  Structure s(scene, "beam");
  auto a = s.AddCluster("A", {0, 0, 0}, {7, 1, 1}, 100.0f);
  s.Graph({}, {0});
  s.container->updateConnectionsInRuntime = false;
  s.container->connectionsUpdateDelay = 0.3f;
  Start(s);
  // Cut the middle out through the destructible itself.
  auto cut = a->RunDamageJob(std::make_shared<BaseDamageData>(glm::vec3(3.5f, 0.5f, 0.5f), 0.0f),
                             Allocator::Persistent);
  ASSERT_TRUE(scene.FramesUntil([&] { return cut.IsCompleted(); }));
  // The result was requested with the persistent allocator, so the test frees it itself.
  cut.Result().Dispose();
  scene.Seconds(0.2f);
  EXPECT_FALSE(a->IsCollapsed());  // still within the delay
  ASSERT_TRUE(scene.FramesUntil([&] { return a->IsCollapsed(); }));
}

TEST_F(ClustersTest, WithoutRuntimeTestsOnlyCollapsesAreChecked) {
  Structure s(scene, "beam");
  auto a = s.AddCluster("A", {0, 0, 0}, {7, 1, 1}, 100.0f);
  s.Graph({}, {0});
  s.container->updateConnectionsInRuntime = false;
  s.container->updateIntegrityInRuntime = false;
  Start(s);
  // This splits the beam at cell 3 as in the test above, but with both runtime tests off the two
  // halves stay up.
  a->GetVoxelsContainer()->Data(3, 0, 0) = 0;
  a->MarkDirty();
  scene.Seconds(1.0f);
  EXPECT_FALSE(a->IsCollapsed());
}

TEST_F(ClustersTest, ANodeWithoutRootIsReported) {
  std::vector<std::string> errors;
  auto subscription = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.type == engine::scene::LogType::Error) errors.push_back(m.message);
  });
  Structure s(scene, "ruin");
  s.AddCluster("A", {0, 0, 0}, {1, 1, 1});
  s.Graph({});
  s.container->connections.emplace_back();
  Start(s);
  // The whole list is compared, so any further error logged during the test fails it too.
  EXPECT_EQ(errors, std::vector<std::string>{"Connection root is null: ruin"});
}

}  // namespace
}  // namespace quillast::voxel_engine::destructions
