/*
 * Drives a destructible voxel object through cuts, collapse and recovery inside a small running
 * scene. The fixture builds the object, records its events by name and carries each cut through to
 * its result, so the tests can compare voxel counts, event order and the physics parts that a
 * collapse adds. Cuts, mesh builds and recovery finish over scene frames, so the tests pump frames
 * until a condition holds before they look at the outcome.
 */
#include "voxels/engine/destruction/destructable_voxels.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "tests/voxels/support/voxel_scene.h"
#include "voxels/engine/destruction/damage_event_data.h"
#include "voxels/engine/voxel_engine_config.h"

namespace quillast::voxel_engine::destructions {
namespace {

using engine::scene::Ref;
using testing::SolidGrid;

struct DestructableVoxelsTest : ::testing::Test {
  testing::VoxelScene scene;
  Ref<engine::scene::GameObject> go;
  Ref<VoxelsContainer> container;
  Ref<DestructableVoxels> voxels;
  // Event names in the order they were raised. IntegrityChanged also records whether the object
  // was already collapsed when the handler ran.
  std::vector<std::string> events;

  void Make(const NativeArray3d<int32_t>& grid, float percent = 50.0f) {
    VoxelEngineConfigData config;
    config.FracturesSolverDefaultIterations = 3;
    config.DefaultVoxelMass = 0.5f;
    // Set before the component exists, so that the values are in place when it starts and when a
    // collapse reads the solver iterations and the voxel mass.
    VoxelEngineConfig::Set(config);
    go = engine::scene::GameObject::Create(scene.world, "car");
    container = scene.AddContainer(*go, grid);
    voxels = go->AddComponent<DestructableVoxels>();
    voxels->voxelsContainer = container;
    // Written to the field directly, not through the setter, the way a value from the editor
    // arrives; the count threshold is worked out from it at start.
    voxels->collapsePercentsThresh = percent;
    voxels->Damaged.Subscribe([this](const DamageEventData& e) {
      EXPECT_EQ(e.Voxels(), voxels.Get());
      events.push_back("Damaged");
    });
    voxels->IntegrityChanged.Subscribe([this](DestructableVoxels& v) {
      events.push_back(v.IsCollapsed() ? "IntegrityChanged(collapsed)" : "IntegrityChanged");
    });
    // The component starts in this frame. Before it the initial count and the threshold are not
    // there yet.
    scene.Frame();
    ASSERT_TRUE(voxels->IsInitialized());
  }

  // A sphere cut at a cell centre of the container, carried to the end.
  std::vector<VoxelData> Hit(glm::vec3 at, float radius) {
    // The removed voxels come back in a list that outlives the frame, hence the persistent
    // allocator. The caller owns that list, so it is copied into a vector first and then disposed.
    auto task =
        voxels->RunDamageJob(std::make_shared<BaseDamageData>(at, radius), Allocator::Persistent);
    EXPECT_TRUE(scene.FramesUntil([&] { return task.IsCompleted(); }));
    engine::jobs::NativeList<VoxelData> list = task.Result();
    std::vector<VoxelData> out = list.ToArray();
    list.Dispose();
    return out;
  }

  // Clears `n` cells from the start of the grid behind the destructible's back, then recounts.
  void ClearCells(int n) {
    // Writes straight into the grid, so no cut runs and the destructible learns of the loss only
    // through MarkDirty. Events are dropped afterwards so that a test sees just those of its own
    // hits.
    for (int i = 0; i < n; ++i) container->Data[i] = 0;
    voxels->MarkDirty();
    events.clear();
  }
};

TEST_F(DestructableVoxelsTest, ThresholdOfHalfAThousandVoxels) {
  Make(SolidGrid(10, 10, 10));
  EXPECT_EQ(voxels->InitialVoxelsCount(), 1000);
  // The threshold counts lost voxels, not remaining ones: 50 % of 1000 means that the 500th loss
  // collapses the object.
  EXPECT_EQ(voxels->DestructionVoxelsCountThresh(), 500);
  // Leaves 502. Each hit of radius 0 then takes one cell: 501 left is 499 lost, one short of the
  // threshold, and 500 left is exactly on it.
  ClearCells(498);
  Hit({9.5f, 9.5f, 9.5f}, 0.0f);  // the far corner: 501 left
  EXPECT_EQ(voxels->VoxelsCount(), 501);
  EXPECT_EQ(events, (std::vector<std::string>{"Damaged", "IntegrityChanged"}));
  EXPECT_FALSE(voxels->IsCollapsed());
  events.clear();
  Hit({9.5f, 9.5f, 8.5f}, 0.0f);  // 500 left: collapse
  EXPECT_EQ(events, (std::vector<std::string>{"Damaged", "IntegrityChanged(collapsed)"}));
  EXPECT_TRUE(voxels->IsCollapsed());
  // A collapsed object still loses voxels, but raises nothing more.
  events.clear();
  // The cut still reports its one removed cell although the object has already collapsed.
  EXPECT_EQ(Hit({9.5f, 9.5f, 7.5f}, 0.0f).size(), 1u);
  EXPECT_EQ(voxels->VoxelsCount(), 499);
  EXPECT_TRUE(events.empty());
}

TEST_F(DestructableVoxelsTest, ThresholdsAtTheEnds) {
  // At 0 % the threshold is 0 lost voxels, which even a cut without any loss meets.
  Make(SolidGrid(4, 4, 4), 0.0f);
  // A cut that removes nothing (its centre is far outside) still collapses at 0 %.
  EXPECT_TRUE(Hit({100, 100, 100}, 1.0f).empty());
  EXPECT_EQ(events, (std::vector<std::string>{"Damaged", "IntegrityChanged(collapsed)"}));

  DestructableVoxels& v = *voxels;
  // The flag has to be taken back first, because a collapsed object would stay collapsed and the
  // checks below could not tell a new collapse from the old one.
  v.SetIsCollapsed(false);
  v.SetCollapsePercentsThresh(100.0f);
  // The setter recomputes at once on a started object: 100 % of 4 x 4 x 4 is 64, so the last voxel
  // has to go.
  EXPECT_EQ(v.DestructionVoxelsCountThresh(), 64);
  events.clear();
  // Radius 1 takes the centre cell and its six neighbours, 7 of the 64 needed.
  Hit({1.5f, 1.5f, 1.5f}, 1.0f);
  EXPECT_FALSE(v.IsCollapsed());
  // The farthest cell from (2, 2, 2) is (0, 0, 0), about 3.5 cells away, so radius 10 covers the
  // whole grid.
  Hit({2, 2, 2}, 10.0f);  // all gone
  EXPECT_EQ(v.VoxelsCount(), 0);
  EXPECT_TRUE(v.IsCollapsed());
}

TEST_F(DestructableVoxelsTest, PercentSetterClampsAndRecomputesOnlyOnceStarted) {
  // Built by hand instead of with Make, which would run a frame and start the component before the
  // setter could be tried.
  go = engine::scene::GameObject::Create(scene.world, "late");
  container = scene.AddContainer(*go, SolidGrid(10, 10, 1));
  voxels = go->AddComponent<DestructableVoxels>();
  voxels->voxelsContainer = container;
  voxels->SetCollapsePercentsThresh(150.0f);
  EXPECT_EQ(voxels->CollapsePercentsThresh(), 100.0f);
  EXPECT_EQ(voxels->DestructionVoxelsCountThresh(), 0);  // not started: not recomputed
  voxels->SetCollapsePercentsThresh(-5.0f);
  EXPECT_EQ(voxels->CollapsePercentsThresh(), 0.0f);
  voxels->SetCollapsePercentsThresh(33.0f);
  scene.Frame();
  EXPECT_EQ(voxels->DestructionVoxelsCountThresh(), 33);  // 33 % of 100, at start
}

TEST_F(DestructableVoxelsTest, CollapseTwiceRaisesOnce) {
  Make(SolidGrid(2, 2, 2));
  // No cut runs here, so there is no Damaged event, and the second call finds the object collapsed
  // and raises nothing.
  voxels->Collapse();
  voxels->Collapse();
  EXPECT_EQ(events, std::vector<std::string>{"IntegrityChanged(collapsed)"});
}

TEST_F(DestructableVoxelsTest, RadiusInCellsFollowsTheContainersScale) {
  // With 100 % the 515 lost cells stay far below the threshold of 9261, so no collapse gets in the
  // way of the counts.
  Make(SolidGrid(21, 21, 21), 100.0f);
  go->GetTransform().SetLocalScale(glm::vec3(0.5f));
  // 2.5 world units at scale 0.5 is a radius of 5 cells around cell (10, 10, 10).
  const glm::vec3 centre = go->GetTransform().TransformPoint(glm::vec3(10.5f));
  // 515 is the number of cells whose squared distance from the centre cell is at most 25. The
  // sphere spans cells 5 to 15 on each axis, so the grid's edge cuts nothing off.
  EXPECT_EQ(Hit(centre, 2.5f).size(), 515u);
  // A radius that is not finite carves nothing, and the events still come.
  events.clear();
  EXPECT_TRUE(Hit(centre, std::numeric_limits<float>::quiet_NaN()).empty());
  EXPECT_TRUE(Hit(centre, std::numeric_limits<float>::infinity()).empty());
  // Two hits with two events each, Damaged and IntegrityChanged.
  EXPECT_EQ(events.size(), 4u);
  EXPECT_EQ(voxels->VoxelsCount(), 21 * 21 * 21 - 515);
}

TEST_F(DestructableVoxelsTest, MakePhysicalAddsABodyAndRecoverRemovesOnlyThat) {
  Make(SolidGrid(4, 2, 2));
  voxels->makePhysicalOnCollapse = true;
  // Mesh building takes several frames, so the collapse is held back until the container has its
  // mesh.
  ASSERT_TRUE(scene.FramesUntil([&] { return container->DynamicMesh() != nullptr; }));
  voxels->Collapse();
  Ref<engine::physics::Rigidbody> body = go->GetComponent<engine::physics::Rigidbody>();
  ASSERT_TRUE(body);
  EXPECT_EQ(body, voxels->AddedRigidbody());
  EXPECT_EQ(body->SolverIterations(), 3);
  // Mass is the configured voxel mass times the voxels present: 0.5 x 16 = 8.
  EXPECT_FLOAT_EQ(body->Mass(), 0.5f * 16);
  Ref<engine::physics::BoxCollider> box = go->GetComponent<engine::physics::BoxCollider>();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Size(), glm::vec3(4, 2, 2));
  // The box is given in the container's own cells and starts at the grid's corner, so its centre
  // is half its size.
  EXPECT_EQ(box->Center(), glm::vec3(2, 1, 1));

  events.clear();
  voxels->Recover();
  // Recovery does not end within the call; the collapsed flag falls only when the rebuild is done.
  // One more frame passes before the removed components are looked up.
  ASSERT_TRUE(scene.FramesUntil([&] { return !voxels->IsCollapsed(); }));
  scene.Frame();
  EXPECT_FALSE(go->GetComponent<engine::physics::Rigidbody>());
  EXPECT_FALSE(go->GetComponent<engine::physics::BoxCollider>());
  EXPECT_EQ(voxels->VoxelsCount(), 16);
  EXPECT_EQ(events, std::vector<std::string>{"IntegrityChanged"});
}

TEST_F(DestructableVoxelsTest, ABodyTheObjectHadIsUsedAsItIsAndKeptOnRecover) {
  go = engine::scene::GameObject::Create(scene.world, "police car");
  Ref<engine::physics::Rigidbody> carBody = go->AddComponent<engine::physics::Rigidbody>();
  // A value unlike the configured one, so an overwrite by the collapse would show.
  carBody->SetSolverIterations(9);
  container = scene.AddContainer(*go, SolidGrid(3, 1, 1));
  voxels = go->AddComponent<DestructableVoxels>();
  voxels->voxelsContainer = container;
  voxels->makePhysicalOnCollapse = true;
  // An empty config puts the defaults in place. With them the three voxels weigh 3, so the mass of
  // an existing body is set even though its solver iterations are kept.
  VoxelEngineConfig::Set({});
  ASSERT_TRUE(scene.FramesUntil([&] { return container->DynamicMesh() != nullptr; }));
  voxels->Collapse();
  EXPECT_EQ(carBody->SolverIterations(), 9);
  EXPECT_FLOAT_EQ(carBody->Mass(), 3.0f);
  EXPECT_EQ(carBody->AngularVelocity(), glm::vec3(0.0f));
  // Stays empty for a body that the collapse did not add; this is what separates a body to remove
  // on recovery from one to keep.
  EXPECT_FALSE(voxels->AddedRigidbody());
  voxels->Recover();
  ASSERT_TRUE(scene.FramesUntil([&] { return !voxels->IsCollapsed(); }));
  scene.Frame();
  EXPECT_TRUE(carBody);
  EXPECT_EQ(go->GetComponent<engine::physics::Rigidbody>(), carBody);
}

TEST_F(DestructableVoxelsTest, MakePhysicalWithAConvexMeshKeepsTheMeshCollider) {
  go = engine::scene::GameObject::Create(scene.world, "bin");
  Ref<engine::physics::MeshCollider> mesh = go->AddComponent<engine::physics::MeshCollider>();
  container = scene.AddContainer(*go, SolidGrid(2, 3, 2));
  voxels = go->AddComponent<DestructableVoxels>();
  voxels->voxelsContainer = container;
  voxels->makePhysicalOnCollapse = true;
  voxels->destructionCollider = DestructionColliderType::ConvexMesh;
  // The collider that was there before receives the built mesh, and the collapse then turns that
  // same collider convex instead of adding a box.
  ASSERT_TRUE(scene.FramesUntil([&] { return mesh->SharedMesh() != nullptr; }));
  voxels->Collapse();
  EXPECT_TRUE(mesh->Convex());
  EXPECT_TRUE(mesh->Enabled());
  EXPECT_FALSE(go->GetComponent<engine::physics::BoxCollider>());
  EXPECT_TRUE(go->GetComponent<engine::physics::Rigidbody>());
}

TEST_F(DestructableVoxelsTest, MakePhysicalLeavesTheRoot) {
  // Three levels, street, building with the root, and part. On collapse the part moves up to the
  // root's own parent, so it no longer hangs under the building.
  Ref<engine::scene::GameObject> street = engine::scene::GameObject::Create(scene.world, "street");
  Ref<engine::scene::GameObject> building =
      engine::scene::GameObject::Create(street->GetTransform(), "building");
  Ref<DestructableVoxelsRoot> root = building->AddComponent<DestructableVoxelsRoot>();
  go = engine::scene::GameObject::Create(building->GetTransform(), "part");
  go->GetTransform().SetLocalPosition({3, 0, 0});
  container = scene.AddContainer(*go, SolidGrid(2, 2, 2));
  voxels = go->AddComponent<DestructableVoxels>();
  voxels->voxelsContainer = container;
  voxels->makePhysicalOnCollapse = true;
  // The root gathers its destructibles when it starts, so the part must be in the hierarchy by
  // then.
  ASSERT_TRUE(scene.FramesUntil([&] { return root->IsInitialized(); }));
  EXPECT_EQ(root->GetDestructableVoxels().size(), 1u);
  voxels->Collapse();
  EXPECT_EQ(go->GetTransform().Parent(), &street->GetTransform());
  // Street and building both sit at the origin, so the local offset of 3 is also the world
  // position that the change of parent must preserve.
  EXPECT_EQ(go->GetTransform().Position(), glm::vec3(3, 0, 0));
}

}  // namespace
}  // namespace quillast::voxel_engine::destructions
