/*
 * Tests when a joint lets go of the structure it holds up, and when a free-standing fixation
 * notices that its voxels are gone. A typical test adds house clusters, builds the balcony with
 * its joint, calls Start to let both structures begin watching, and then collapses, moves or marks
 * clusters and looks at the joint and the slab. Breaking is expected at once, while effects that
 * spread to neighbours or come from periodic checks need simulated time.
 */
#include "voxels/engine/structure/voxels_container_joint.h"

#include <gtest/gtest.h>

#include "tests/voxels/structure/structure_support.h"

namespace quillast::voxel_engine::destructions {
namespace {

using engine::scene::Ref;
using testing::Structure;

// A house (the parent structure) with a balcony structure below its root in the hierarchy; the
// balcony's joint sits on the balcony's root.
struct JointsTest : ::testing::Test {
  // The scene is declared first because the structures are built in it and, being destroyed in
  // reverse order, go before it.
  voxel_engine::testing::VoxelScene scene;
  Structure house{scene, "house"};
  std::unique_ptr<Structure> balcony;
  Ref<VoxelsContainerJoint> joint;

  // The configuration is shared, so each test starts from the defaults and not from what
  // RunWithWallMovedAway has set.
  void SetUp() override { VoxelEngineConfig::Set({}); }

  // The joint centre is relative to the balcony root, which stands at z = 4 below the house root.
  // A centre with z = -1 is therefore at z = 3 in the house's coordinates. A second call replaces
  // both balcony and joint.
  void MakeBalcony(glm::vec3 jointCentre, float jointRadius, bool parentOnly = true) {
    balcony = std::make_unique<Structure>(scene, "balcony", &house.root->GetTransform());
    balcony->root->GetTransform().SetLocalPosition({0, 0, 4});
    balcony->AddCluster("slab", {0, 4, 0}, {4, 1, 2});
    balcony->AddCluster("rail", {0, 5, 1}, {4, 1, 1});
    balcony->Graph({{0, 1}});
    balcony->container->updateConnectionsInRuntime = false;
    balcony->container->updateIntegrityInRuntime = false;
    joint = balcony->root->AddComponent<VoxelsContainerJoint>();
    joint->joints = {JointData(jointRadius, jointCentre)};
    joint->parentOnlyMode = parentOnly;
  }

  // Call this after the clusters and graphs are complete. The transforms are synced first so that
  // physics knows the positions set during setup. A failed ASSERT here ends only this helper, and
  // the test body carries on.
  void Start() {
    engine::physics::PhysicsSystem::For(scene.world).SyncTransforms();
    ASSERT_TRUE(scene.FramesUntil([&] { return balcony->Watching() && house.Watching(); }));
    ASSERT_TRUE(joint->IsInitialized());
  }

  // Relies on the slab being added first and the rail second in MakeBalcony, which must have been
  // called before.
  DestructableVoxels& Slab() { return *balcony->clusters[0]; }
  DestructableVoxels& Rail() { return *balcony->clusters[1]; }
};

TEST_F(JointsTest, AJointThatHoldsOnlyItsOwnClustersBreaksAtTheirFirstChange) {
  house.AddCluster("far wall", {10, 0, 0}, {2, 6, 2});
  house.Graph({}, {0});
  MakeBalcony({2, 4.5f, 0.5f}, 1.0f);  // reaches the slab only
  Start();
  EXPECT_TRUE(balcony->container->connections[0].isFixed);
  EXPECT_TRUE(joint->ConnectedClusters().empty());
  // The change is on the rail and not on the slab the joint holds, and with no held cluster
  // outside the balcony that is enough to break it. No frame runs before the checks that follow.
  Rail().MarkDirty();
  EXPECT_TRUE(joint->IsBroken());
  EXPECT_TRUE(Slab().IsCollapsed());
  EXPECT_FALSE(balcony->container->connections[0].isFixed);
  scene.Seconds(0.3f);
  EXPECT_TRUE(Rail().IsCollapsed());  // cut off from its fixed neighbour, 200 ms later
}

TEST_F(JointsTest, AJointHoldsUntilTheLastHeldClusterHasCollapsed) {
  auto left = house.AddCluster("left wall", {0, 0, 2}, {2, 6, 2});
  auto right = house.AddCluster("right wall", {2, 0, 2}, {2, 6, 2});
  house.Graph({{0, 1}}, {0, 1});
  house.container->updateConnectionsInRuntime = false;
  house.container->updateIntegrityInRuntime = false;
  // In house coordinates the centre is at z = 3 and the sphere reaches to z = 4.8. The walls end
  // and the slab begins at z = 4, so it takes in both sides.
  MakeBalcony({2, 4.5f, -1.0f}, 1.8f);  // around the slab's edge and both walls
  Start();
  ASSERT_EQ(joint->ConnectedClusters().size(), 2u);
  left->Collapse();
  // Longer than the 200 ms after which a cut-off cluster falls, so a delayed collapse would be
  // seen here.
  scene.Seconds(0.3f);
  EXPECT_FALSE(joint->IsBroken());
  EXPECT_FALSE(Slab().IsCollapsed());
  right->Collapse();
  EXPECT_TRUE(joint->IsBroken());
  EXPECT_TRUE(Slab().IsCollapsed());
}

TEST_F(JointsTest, InParentOnlyModeAThirdStructureIsNotHeld) {
  house.AddCluster("wall", {10, 0, 0}, {2, 6, 2});
  house.Graph({}, {0});
  Structure shed(scene, "shed");
  // The shed wall fills z = 2 to 4 around the joint's centre at z = 3.5, while the house wall at x
  // = 10 is out of reach. Only the mode decides whether anything is held.
  auto shedWall = shed.AddCluster("shed wall", {0, 4, 2}, {4, 2, 2});
  shed.Graph({}, {0});
  MakeBalcony({2, 4.5f, -0.5f}, 1.5f, true);
  Start();
  EXPECT_TRUE(joint->ConnectedClusters().empty());

  // The same with the mode off: the shed's wall is held.
  balcony->root->GetTransform().SetLocalPosition({0, 0, 40});
  // From here on, balcony and joint mean the second pair. The first balcony was moved away
  // beforehand so that it does not stand in the same place.
  MakeBalcony({2, 4.5f, -0.5f}, 1.5f, false);
  Start();
  ASSERT_EQ(joint->ConnectedClusters().size(), 1u);
  EXPECT_EQ(joint->ConnectedClusters()[0], shedWall);
  shedWall->Collapse();
  EXPECT_TRUE(joint->IsBroken());
}

// The house's wall still stands but no longer reaches into the sphere; the joint only notices
// with the periodic check.
void RunWithWallMovedAway(JointsTest& t, bool check) {
  VoxelEngineConfigData config;
  config.RunJointsCheckTask = check;
  VoxelEngineConfig::Set(config);
  auto wall = t.house.AddCluster("wall", {0, 0, 2}, {4, 6, 2}, 100.0f);
  t.house.Graph({}, {0});
  t.house.container->updateConnectionsInRuntime = false;
  t.house.container->updateIntegrityInRuntime = false;
  t.MakeBalcony({2, 4.5f, -0.5f}, 1.0f);
  t.Start();
  ASSERT_EQ(t.joint->ConnectedClusters().size(), 1u);
  wall->GetTransform().SetLocalPosition({0, 0, 30});
  engine::physics::PhysicsSystem::For(t.scene.world).SyncTransforms();
  // Tells the joint of a change while the wall is still standing, so a joint that only asks
  // whether its held clusters have collapsed keeps holding.
  wall->MarkDirty();
  t.scene.Seconds(1.5f);
  EXPECT_EQ(t.joint->IsBroken(), check);
  EXPECT_EQ(t.Slab().IsCollapsed(), check);
}

TEST_F(JointsTest, WithoutThePeriodicCheckAStandingHeldClusterKeepsTheJoint) {
  RunWithWallMovedAway(*this, false);
}

TEST_F(JointsTest, ThePeriodicCheckBreaksAJointWhoseSpheresNoLongerReachBothSides) {
  RunWithWallMovedAway(*this, true);
}

TEST_F(JointsTest, AFixationJointWhereNothingStandsOnlyReportsUpdates) {
  Ref<engine::scene::GameObject> lamp = engine::scene::GameObject::Create(scene.world, "lamp");
  lamp->GetTransform().SetPosition({50, 50, 50});
  Ref<VoxelsJoint> fixation = lamp->AddComponent<VoxelsJoint>();
  int updates = 0, broken = 0;
  fixation->FixationUpdated.Subscribe([&] { ++updates; });
  fixation->FixationBroken.Subscribe([&] { ++broken; });
  // Four updates in this time fit one every half second; the extra 0.05 s keeps the last one clear
  // of the boundary.
  scene.Seconds(2.05f);
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(broken, 0);
  EXPECT_FALSE(fixation->IsFixed());
}

TEST_F(JointsTest, AFixationJointHidesItsObjectOnceItsVoxelsAreDown) {
  auto wall = house.AddCluster("wall", {0, 0, 0}, {4, 6, 2});
  house.Graph({}, {0});
  Ref<engine::scene::GameObject> sign = engine::scene::GameObject::Create(scene.world, "sign");
  sign->GetTransform().SetPosition({2, 3, -0.5f});
  Ref<VoxelsJoint> fixation = sign->AddComponent<VoxelsJoint>();
  fixation->disableOnFixationBreak = true;
  int broken = 0;
  fixation->FixationBroken.Subscribe([&] { ++broken; });
  engine::physics::PhysicsSystem::For(scene.world).SyncTransforms();
  // Leaves time for the first update, which finds the wall just behind the sign.
  scene.Seconds(0.6f);
  EXPECT_TRUE(fixation->IsFixed());
  EXPECT_EQ(fixation->Fixations().size(), 1u);
  wall->Collapse();
  // The wall falls at 0.6 s; the sign is still shown at 1.05 s and hidden by 1.65 s, so hiding
  // does not follow the collapse at once.
  scene.Seconds(0.45f);
  EXPECT_TRUE(sign->ActiveSelf());
  scene.Seconds(0.6f);
  EXPECT_FALSE(sign->ActiveSelf());
  // The break is reported a single time, although the fixation keeps running for a while after the
  // collapse.
  EXPECT_EQ(broken, 1);
}

}  // namespace
}  // namespace quillast::voxel_engine::destructions
