/*
 * Drives hits on a voxel object through whole scene frames and compares the outcome with the
 * fracture kernel run on an equal grid. HitFetch takes a world position and returns a task; by the
 * time it completes, the grid and counts are updated and the clusters have gone to the current
 * fracture factory. Most tests install a factory that records pieces instead of building objects,
 * and the last one uses the engine's own. Configuration and factory are global, so they are set
 * anew for each test. Where timing matters, BusyWorkers holds the job back until the test has
 * acted.
 */
#include "voxels/engine/fracture/voxels_fracture_object.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/voxels/busy_workers.h"
#include "tests/voxels/support/voxel_scene.h"
#include "voxels/engine/default_dynamic_voxels_object.h"
#include "voxels/engine/fracture/fracture_kernel.h"
#include "voxels/engine/voxel_engine_config.h"

namespace quillast::voxel_engine::destructions {
namespace {

using engine::scene::Ref;
using testing::SolidGrid;

// The voxels field is the count the caller passed, while solid is counted from the piece's grid;
// comparing the two shows whether the grid holds exactly the cells of its cluster.
struct Piece {
  glm::ivec3 size;
  int32_t voxels;
  int32_t solid;
  glm::vec3 worldPos;
  glm::vec3 force;
};

class RecordingFactory : public IFractureFactory {
 public:
  std::vector<Piece> pieces;
  IVoxelsFractureObject* Create(VoxelsFractureObject&, NativeArray3d<int32_t> data,
                                int32_t voxelsCount, glm::vec3 worldPos,
                                std::shared_ptr<const IForceDamageData> damage) override {
    // Everything is read from the grid before Dispose below. The factory receives the grid as its
    // own and has to release it, even though it makes no object and returns null.
    int32_t solid = 0;
    for (int32_t w : data.Cells()) solid += w != 0;
    pieces.push_back({{data.SizeX(), data.SizeY(), data.SizeZ()},
                      voxelsCount,
                      solid,
                      worldPos,
                      damage->Force()});
    data.Dispose();
    return nullptr;
  }
};

// The clusters the fracture kernel makes of `grid` for one hit.
std::vector<int32_t> KernelClusters(NativeArray3d<int32_t> grid, int32_t radius, int32_t minSize,
                                    int32_t maxSize, glm::ivec3 at) {
  std::vector<int32_t> clusters;
  std::vector<jobs::FractureVoxelData> voxels;
  // The grid parameter shares its cells with the caller's array, so the calls below change that
  // array too. Pass a fresh grid for an independent answer, or the same one again to model
  // consecutive hits.
  std::vector<uint8_t> marks(grid.Length(), 0);
  const jobs::VoxelCells cells{grid.SizeX(), grid.SizeY(), grid.SizeZ(), grid.Data()};
  jobs::FractureBreak({radius, minSize, maxSize, true, at}, cells, clusters, voxels);
  jobs::FractureCollapse(cells, marks, clusters, voxels);
  return clusters;
}

struct VoxelsFractureObjectTest : ::testing::Test {
  testing::VoxelScene scene;
  std::shared_ptr<RecordingFactory> factory = std::make_shared<RecordingFactory>();
  Ref<engine::scene::GameObject> go;
  Ref<VoxelsContainer> container;
  Ref<VoxelsFractureObject> fracture;

  void SetUp() override {
    // Resets the global settings, so a cap or threshold set by one test does not reach the next.
    VoxelEngineConfig::Set({});
    VoxelsFractureEngine::SetFractureFactory(factory);
  }
  // A null factory selects the engine's own one again and drops the global reference to this
  // test's recorder.
  void TearDown() override { VoxelsFractureEngine::SetFractureFactory(nullptr); }

  void Make(const NativeArray3d<int32_t>& grid) {
    go = engine::scene::GameObject::Create(scene.world, "statue");
    container = scene.AddContainer(*go, grid, false);
    fracture = go->AddComponent<VoxelsFractureObject>();
    fracture->voxelsContainer = container;
    // The frame lets the component start; a hit asked for before that fails. The container is
    // assigned first so that it is there at the start. A failed ASSERT leaves only this helper,
    // not the calling test.
    scene.Frame();
    ASSERT_TRUE(fracture->IsInitialized());
  }

  jobs::FractureData Await(engine::tasks::Task<jobs::FractureData>& task) {
    EXPECT_TRUE(scene.FramesUntil([&] { return task.IsCompleted(); }));
    return task.Result();
  }
};

TEST_F(VoxelsFractureObjectTest, AHitMakesOnePieceOfTightSizePerCluster) {
  Make(SolidGrid(12, 12, 12));
  go->GetTransform().SetPosition({100, 0, 0});
  const std::vector<int32_t> expected = KernelClusters(SolidGrid(12, 12, 12), 2, 3, 10, {6, 0, 6});
  // The hit is given in world space: with the object at x = 100, the point (106.5, 0.5, 6.5) lies
  // in cell (6, 0, 6), the centre given to the kernel above.
  auto task = fracture->HitFetch({106.5f, 0.5f, 6.5f}, 2.0f, {0, 0, 50});
  jobs::FractureData result = Await(task);
  ASSERT_FALSE(result.IsEmpty());
  EXPECT_EQ(result.ClustersLengths.ToArray(), expected);
  ASSERT_EQ(factory->pieces.size(), expected.size());
  int32_t removed = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    const Piece& p = factory->pieces[i];
    EXPECT_EQ(p.voxels, expected[i]);
    EXPECT_EQ(p.solid, expected[i]);
    // A cluster grown to at most 10 connected cells spans at most 10 along any axis. A piece grid
    // as large as the source, 12 * 12 * 12 = 1728, would fail here.
    EXPECT_LE(p.size.x * p.size.y * p.size.z, 10 * 10 * 10);
    EXPECT_GE(p.worldPos.x, 100.0f);
    EXPECT_EQ(p.force, glm::vec3(0, 0, 50));
    removed += expected[i];
  }
  EXPECT_EQ(fracture->VoxelsCount(), 1728 - removed);
  EXPECT_EQ(container->VoxelsCount(), 1728 - removed);
  EXPECT_EQ(fracture->InitialVoxelsCount(), 1728);
  result.Dispose();
}

TEST_F(VoxelsFractureObjectTest, SingleVoxelPieceSitsAtItsCell) {
  NativeArray3d<int32_t> grid(5, 5, 5);
  grid(2, 3, 4) = 0x123456;
  grid(0, 0, 0) = 1;  // something on the ground, so the pass leaves it
  Make(grid);
  go->GetTransform().SetPosition({10, 20, 30});
  // Minus the object's position, the hit is at (2.5, 3.5, 4.5), which is cell (2, 3, 4). The piece
  // is expected at 10 + 2, 20 + 3, 30 + 4, so its position is the low corner of its cells and not
  // their centre.
  auto task = fracture->HitFetch({12.5f, 23.5f, 34.5f}, 0.5f, {});
  jobs::FractureData result = Await(task);
  ASSERT_EQ(factory->pieces.size(), 1u);
  EXPECT_EQ(factory->pieces[0].size, glm::ivec3(1));
  EXPECT_EQ(factory->pieces[0].worldPos, glm::vec3(12, 23, 34));
  result.Dispose();
}

TEST_F(VoxelsFractureObjectTest, ToughnessAndBigHitsScaleTheFracture) {
  Make(SolidGrid(20, 20, 20));
  // The radius is divided by the toughness, and 3 / 2 = 1.5 ends up as 2 whole cells.
  fracture->toughness = 2.0f;
  // A radius of 3 at toughness 2 breaks a sphere of 2 cells.
  auto task = fracture->HitFetch({10.5f, 10.5f, 10.5f}, 3.0f, {});
  jobs::FractureData result = Await(task);
  EXPECT_EQ(result.ClustersLengths.ToArray(),
            KernelClusters(SolidGrid(20, 20, 20), 2, 3, 10, {10, 10, 10}));
  result.Dispose();

  // With the threshold 4, a radius of 8 makes targets 6 and 20 instead of 3 and 10.
  VoxelEngineConfigData config;
  // The expected sizes follow the ratio of radius to threshold: 8 / 4 = 2 doubles 3 to 6 and 10 to
  // 20.
  config.IncreaseFractureSizeRadiusThreshold = 4;
  VoxelEngineConfig::Set(config);
  // The first hit left holes, so a full grid is put in, and MarkDirty tells the object that its
  // data was replaced. Toughness goes back to 1 to keep the radius at 8.
  container->Data = SolidGrid(20, 20, 20);
  fracture->MarkDirty();
  fracture->toughness = 1.0f;
  auto big = fracture->HitFetch({10.5f, 10.5f, 10.5f}, 8.0f, {});
  result = Await(big);
  EXPECT_EQ(result.ClustersLengths.ToArray(),
            KernelClusters(SolidGrid(20, 20, 20), 8, 6, 20, {10, 10, 10}));
  result.Dispose();
}

TEST_F(VoxelsFractureObjectTest, TheCapDropsSmallClustersFirstInResultOrder) {
  Make(SolidGrid(16, 16, 16));
  const std::vector<int32_t> clusters = KernelClusters(SolidGrid(16, 16, 16), 4, 1, 4, {8, 8, 8});
  const int32_t cap = 15;
  // Without more clusters than the cap nothing would be dropped and the test would prove nothing.
  ASSERT_GT(static_cast<int>(clusters.size()), cap);
  VoxelEngineConfigData config;
  config.MaxFracturesPerObject = cap;
  VoxelEngineConfig::Set(config);
  fracture->minFractureSize = 1;
  fracture->maxFractureSize = 4;
  // small = min(minFractureSize, ceil(count before the hit / clusters)) = 1.
  int32_t drops = static_cast<int32_t>(clusters.size()) - cap;
  std::vector<int32_t> kept;
  for (int32_t len : clusters) {
    // Clusters are walked in result order, and single voxels are skipped until enough are gone.
    // With 18 clusters and a cap of 15, drops starts at 3: the first three singles are skipped and
    // a fourth is kept. Larger clusters are never skipped, so with too few singles more than 15
    // would remain.
    if (drops >= 1 && len <= 1) {
      --drops;
      continue;
    }
    kept.push_back(len);
  }
  auto task = fracture->HitFetch({8.5f, 8.5f, 8.5f}, 4.0f, {});
  jobs::FractureData result = Await(task);
  ASSERT_EQ(factory->pieces.size(), kept.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(factory->pieces[i].voxels, kept[i]);
  // Dropped clusters are gone from the grid all the same.
  int32_t removed = 0;
  for (int32_t len : clusters) removed += len;
  EXPECT_EQ(fracture->VoxelsCount(), 4096 - removed);
  result.Dispose();
}

TEST_F(VoxelsFractureObjectTest, AHitAfterMarkDirtyCountsTheRemovedVoxelsOnce) {
  Make(SolidGrid(10, 10, 10));
  // The hit arrives while the object is still marked dirty. A recount of the already broken grid
  // followed by subtracting the same voxels would count them twice.
  fracture->MarkDirty();
  auto task = fracture->HitFetch({5.5f, 5.5f, 5.5f}, 2.0f, {});
  jobs::FractureData result = Await(task);
  EXPECT_EQ(fracture->VoxelsCount(), 1000 - result.Voxels.Length());
  EXPECT_EQ(fracture->VoxelsCount(), container->VoxelsCount());
  result.Dispose();
}

// Hits on one object are served one after the other, each on the grid its predecessor left, and
// the pieces of the first are made before the second job starts.
TEST_F(VoxelsFractureObjectTest, HitsOfOneObjectAreServedInTurn) {
  Make(SolidGrid(16, 16, 16));
  testing::BusyWorkers busy;  // the first job cannot finish before both hits are asked for
  auto first = fracture->HitFetch({8.5f, 8.5f, 8.5f}, 3.0f, {});
  auto second = fracture->HitFetch({8.5f, 8.5f, 8.5f}, 3.0f, {});
  EXPECT_TRUE(fracture->IsBusy());
  busy.Release();
  // Waiting for the second hit is enough: the first must be complete by then, which the next line
  // asserts before its result is read.
  jobs::FractureData b = Await(second);
  ASSERT_TRUE(first.IsCompleted());
  jobs::FractureData a = first.Result();
  EXPECT_FALSE(fracture->IsBusy());

  NativeArray3d<int32_t> reference = SolidGrid(16, 16, 16);
  EXPECT_EQ(a.ClustersLengths.ToArray(), KernelClusters(reference, 3, 3, 10, {8, 8, 8}));
  // KernelClusters changed `reference` in place, as the first hit changed the live grid.
  EXPECT_EQ(b.ClustersLengths.ToArray(), KernelClusters(reference, 3, 3, 10, {8, 8, 8}));
  // This comparison has to follow both KernelClusters calls, since only then does the reference
  // carry both hits.
  EXPECT_EQ(container->Data.ToArray(), reference.ToArray());
  EXPECT_EQ(fracture->VoxelsCount(), 4096 - a.Voxels.Length() - b.Voxels.Length());
  a.Dispose();
  b.Dispose();
}

TEST_F(VoxelsFractureObjectTest, RecoverWaitsForTheHitThenReloads) {
  Make(SolidGrid(8, 8, 8));
  auto hit = fracture->HitFetch({4.5f, 4.5f, 4.5f}, 2.0f, {});
  // Recover is called while the hit is pending. It must neither cancel the hit nor reload under
  // the running job.
  fracture->Recover();
  jobs::FractureData result = Await(hit);
  // The hit's task may complete before the reload does, so the counts are read only once the
  // object is idle. They are back at 8 * 8 * 8 = 512, although the hit removed voxels.
  ASSERT_TRUE(scene.FramesUntil([&] { return !fracture->IsBusy(); }));
  EXPECT_EQ(fracture->VoxelsCount(), 512);
  EXPECT_EQ(fracture->InitialVoxelsCount(), 512);
  result.Dispose();
}

TEST_F(VoxelsFractureObjectTest, DestroyedWhileHitRunsGivesEmptyAndNoPieces) {
  Make(SolidGrid(24, 24, 24));
  testing::BusyWorkers busy;  // the job cannot finish before the object is gone
  auto hit = fracture->HitFetch({12.5f, 12.5f, 12.5f}, 6.0f, {});
  auto queued = fracture->HitFetch({12.5f, 12.5f, 12.5f}, 6.0f, {});
  // At this point one hit is held back in its job and the other is waiting its turn. Both tasks
  // must still complete, or their callers would wait forever, and from here on the test no longer
  // touches the fracture component.
  engine::scene::Object::DestroyImmediate(go);
  busy.Release();
  jobs::FractureData a = Await(hit);
  jobs::FractureData b = Await(queued);
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_TRUE(factory->pieces.empty());
}

TEST_F(VoxelsFractureObjectTest, AHitBeforeStartFails) {
  go = engine::scene::GameObject::Create(scene.world, "unstarted");
  container = scene.AddContainer(*go, SolidGrid(2, 2, 2), false);
  // Make is not used because it runs a frame, which would start the component. The failure is
  // stored in the task, which is complete at once, and the exception appears when Result is
  // called.
  fracture = go->AddComponent<VoxelsFractureObject>();
  fracture->voxelsContainer = container;
  auto task = fracture->HitFetch({1, 1, 1}, 1.0f, {});
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_THROW(task.Result(), std::logic_error);
}

TEST_F(VoxelsFractureObjectTest, AReplacedFactoryServesHitsAlreadyRunning) {
  Make(SolidGrid(10, 10, 10));
  testing::BusyWorkers busy;  // the job cannot finish before the factory is replaced
  auto hit = fracture->HitFetch({5.5f, 5.5f, 5.5f}, 2.0f, {});
  auto other = std::make_shared<RecordingFactory>();
  // The factory is looked up when the pieces are made, not when the hit is asked for, so the
  // pending hit delivers its pieces to the new one.
  VoxelsFractureEngine::SetFractureFactory(other);
  busy.Release();
  jobs::FractureData result = Await(hit);
  EXPECT_TRUE(factory->pieces.empty());
  EXPECT_EQ(static_cast<int>(other->pieces.size()), result.ClustersLengths.Length());
  result.Dispose();
}

}  // namespace
}  // namespace quillast::voxel_engine::destructions

namespace quillast::voxel_engine::destructions {
namespace {

// The engine's own factory: a debris object per cluster, in place, pushed once its mesh is ready.
TEST(DefaultFractureFactory, PiecesAreDebrisObjectsThatFlyOnceMeshed) {
  testing::VoxelScene scene;
  VoxelEngineConfigData config;
  config.DefaultVoxelMass = 0.25f;
  config.FracturesSolverDefaultIterations = 4;
  VoxelEngineConfig::Set(config);
  // This test runs without the fixture, so it sets the configuration and the factory itself; null
  // stands for the engine's own factory.
  VoxelsFractureEngine::SetFractureFactory(nullptr);

  Ref<engine::scene::GameObject> street = engine::scene::GameObject::Create(scene.world, "street");
  // The kiosk gets a parent because debris is created beside the broken object, not under it; the
  // pieces are later collected from the street's children.
  Ref<engine::scene::GameObject> go =
      engine::scene::GameObject::Create(street->GetTransform(), "kiosk");
  go->SetLayer(5);
  Ref<VoxelsContainer> container = scene.AddContainer(*go, SolidGrid(8, 8, 8), false);
  Ref<VoxelsFractureObject> fracture = go->AddComponent<VoxelsFractureObject>();
  fracture->voxelsContainer = container;
  scene.Frame();

  auto hit = fracture->HitFetch({4.5f, 4.5f, 4.5f}, 1.0f, {0, 0, 500});
  ASSERT_TRUE(scene.FramesUntil([&] { return hit.IsCompleted(); }));
  jobs::FractureData result = hit.Result();
  std::vector<Ref<DefaultDynamicVoxelsObject>> pieces =
      street->GetComponentsInChildren<DefaultDynamicVoxelsObject>();
  ASSERT_EQ(static_cast<int>(pieces.size()), result.ClustersLengths.Length());
  for (const Ref<DefaultDynamicVoxelsObject>& piece : pieces) {
    EXPECT_EQ(piece->GetTransform().Parent(), &street->GetTransform());
    EXPECT_EQ(piece->GetGameObject().Layer(), 5);
  }
  // Pieces exist as soon as the hit completes, but their meshes are built later, so DynamicMesh
  // stays empty for some frames.
  ASSERT_TRUE(scene.FramesUntil([&] {
    for (const auto& p : pieces)
      if (!p->DynamicMesh()) return false;
    return true;
  }));
  scene.Frames(3);
  for (size_t i = 0; i < pieces.size(); ++i) {
    Ref<engine::physics::Rigidbody> body = pieces[i]->Rigidbody();
    // Mass is the voxel mass times the cluster's size, so a cluster of 3 weighs 0.75. Matching by
    // index relies on pieces being created in cluster order, and the result must not be disposed
    // before this loop ends.
    EXPECT_FLOAT_EQ(body->Mass(), 0.25f * result.ClustersLengths[static_cast<int>(i)]);
    EXPECT_EQ(body->SolverIterations(), 4);
  }
  result.Dispose();
}

}  // namespace
}  // namespace quillast::voxel_engine::destructions
