/*
 * Checks the life of a VoxelsContainer: loading its grid from an asset, building the mesh into the
 * MeshFilter, passing that mesh to a collider, and being destroyed halfway. The fixture's tests
 * use FakeCollider, which records what it is given, and advance simulated time through Frame; the
 * last test repeats the path with the physics collider. Asset and flags are set before the first
 * frame, because the container's start runs there. Mesh building and baking may end some frames
 * later, so tests wait for a condition.
 */
#include "voxels/engine/voxels_container.h"

#include <gtest/gtest.h>

#include "tests/voxels/support/frames.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "busy_workers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"
#include "tools/voxelgen/voxelgen.h"
#include "voxels/engine/native_array3d_serializer.h"
#include "voxels/engine/voxel_engine_config.h"

namespace quillast::voxel_engine {
namespace {

using engine::render::Mesh;
using engine::scene::Ref;
namespace vg = tarnwell::tools::voxelgen;

// A mesh collider that records what the container does to it.
class FakeCollider : public engine::scene::Component, public IVoxelsMeshCollider {
 public:
  bool enabled = true;
  bool contacts = true;
  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Mesh>> applied;  // every mesh put in, in order
  std::vector<BakedData> baked;
  // Shared and atomic because the work from BakeWork holds its own reference: it may run on
  // another thread and after this collider is gone.
  std::shared_ptr<std::atomic<int>> bakes = std::make_shared<std::atomic<int>>(0);

  bool ColliderEnabled() const override { return enabled; }
  void SetColliderEnabled(bool e) override { enabled = e; }
  bool Convex() const override { return false; }
  bool ProvidesContacts() const override { return contacts; }
  void SetProvidesContacts(bool p) override { contacts = p; }
  std::shared_ptr<Mesh> SharedMesh() const override { return mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> m, BakedData b) override {
    // Swapping a mesh in resets the flag on real colliders; the container must restore it.
    contacts = false;
    mesh = m;
    // A null mesh clears the collider without a record here, while baked grows on every call, so
    // the two lists can differ in length.
    if (m) applied.push_back(m);
    baked.push_back(std::move(b));
  }
  std::function<BakedData()> BakeWork(const Mesh& m, bool) const override {
    // Takes the vertex count now and captures neither the mesh nor this, so the work depends on
    // neither staying alive.
    return [n = m.VertexCount(), bakes = bakes]() -> BakedData {
      ++*bakes;
      return std::make_shared<int>(n);
    };
  }
};

std::string AssetText(const NativeArray3d<int32_t>& grid) {
  const auto bytes = NativeArray3dSerializer::Serialize(grid, true);
  return std::string(bytes.begin(), bytes.end());
}

struct VoxelsContainerTest : ::testing::Test {
  engine::scene::World world;
  // Eight solid voxels in one cube: the expected count is 8, and the mesh has 6 sides x 4 corners
  // = 24 vertices, one quad per side rather than per voxel face.
  std::unique_ptr<engine::scene::TextAsset> asset = std::make_unique<engine::scene::TextAsset>(
      AssetText(vg::SolidBlock(2, 2, 2, vg::Color(9, 9, 9))));
  Ref<engine::scene::GameObject> go;
  Ref<VoxelsContainer> container;
  Ref<FakeCollider> collider;
  Ref<engine::render::MeshFilter> filter;

  void SetUp() override {
    // The config is set through a static call, so each test starts from the defaults whatever an
    // earlier one left.
    VoxelEngineConfig::Set({});  // cool-down 0.2 s
    go = engine::scene::GameObject::Create(world, "building");
    filter = go->AddComponent<engine::render::MeshFilter>();
    go->AddComponent<engine::render::MeshRenderer>();
    collider = go->AddComponent<FakeCollider>();
    container = go->AddComponent<VoxelsContainer>();
    container->Asset = Ref<engine::scene::TextAsset>(asset.get());
  }
  void TearDown() override {
    go = {};
    for (int i = 0; i < 3; ++i) Frame();
  }
  void Frame(float dt = 1.0f / 60.0f) {
    world.Tick(dt);
    engine::tasks::Scheduler::Main().Tick(dt, dt);
  }
  void FramesUntil(const std::function<bool()>& done) {
    ASSERT_TRUE(testing::FramesUntil([this] { Frame(); }, done));
  }
};

TEST_F(VoxelsContainerTest, StartWithoutMeshBuildLoadsTheGridOnly) {
  Frame();
  EXPECT_TRUE(container->IsInitialized());
  EXPECT_EQ(container->VoxelsCount(), 8);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(filter->SharedMesh(), nullptr);
  EXPECT_TRUE(collider->applied.empty());
}

TEST_F(VoxelsContainerTest, StartWithMeshBuildInstallsMeshAndForcesTheCollider) {
  container->updateMeshFilterOnStart = true;
  container->useBakeJob = true;
  Frame();
  EXPECT_EQ(container->VoxelsCount(), 8);  // loaded within the start call
  FramesUntil([&] { return container->IsInitialized(); });
  ASSERT_TRUE(filter->SharedMesh());
  EXPECT_EQ(filter->SharedMesh()->VertexCount(), 24);
  EXPECT_TRUE(filter->SharedMesh()->IsDynamic());
  FramesUntil([&] { return !collider->applied.empty(); });
  EXPECT_EQ(collider->applied.back(), filter->SharedMesh());
  EXPECT_EQ(*collider->bakes, 1);
  ASSERT_TRUE(collider->baked.back());
  // FakeCollider's baked data is the vertex count, so 24 shows that the data handed over was baked
  // from this mesh.
  EXPECT_EQ(*std::static_pointer_cast<const int>(collider->baked.back()), 24);
  EXPECT_TRUE(collider->enabled);
  EXPECT_TRUE(collider->contacts);  // restored after the swap
}

TEST_F(VoxelsContainerTest, ABurstOfDelayedUpdatesMergesIntoOneAfterTheCooldown) {
  container->updateMeshFilterOnStart = true;
  Frame();
  // The update forced by the start has to be over first, or it would be counted with the burst.
  FramesUntil([&] { return collider->applied.size() == 1; });
  const size_t before = collider->applied.size();

  float elapsed = 0;
  for (int i = 0; i < 3; ++i) {
    container->UpdateCollider(false).Forget();
    EXPECT_TRUE(container->IsColliderUpdatePending());
    Frame(0.03f);
    elapsed += 0.03f;
  }
  // A newer mesh installed before the cool-down ends is the one the collider gets.
  auto newer = std::make_shared<Mesh>();
  engine::render::MeshData data;
  data.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  data.Indices = {0, 1, 2};
  newer->ApplyAndDisposeWritableMeshData(data);
  // Set on the filter directly, after the three requests, so the update can pass on this mesh only
  // if it reads the filter when it runs.
  filter->SetSharedMesh(newer);
  while (collider->applied.size() == before && elapsed < 1.0f) {
    Frame(0.01f);
    elapsed += 0.01f;
  }
  ASSERT_EQ(collider->applied.size(), before + 1);
  // Counted from the first request: the burst used 0.09 s, so about eleven more frames of 0.01 s
  // reach 0.2 s; the small margin covers float rounding.
  EXPECT_GE(elapsed, 0.2f - 1e-4f);
  EXPECT_LE(elapsed, 0.26f);  // a frame or two after the cool-down ends
  EXPECT_EQ(collider->applied.back(), newer);
  EXPECT_FALSE(container->IsColliderUpdatePending());
  // Another 0.6 s, three cool-downs long, in which the merged requests must not cause a second
  // update.
  for (int i = 0; i < 30; ++i) Frame(0.02f);
  EXPECT_EQ(collider->applied.size(), before + 1);
}

TEST_F(VoxelsContainerTest, SwitchingTheColliderOffWhilePendingThenOnForcesAnUpdate) {
  container->updateMeshFilterOnStart = true;
  Frame();
  FramesUntil([&] { return collider->applied.size() == 1; });
  container->UpdateCollider(false).Forget();
  container->SetMeshColliderActive(false);
  EXPECT_FALSE(collider->enabled);
  EXPECT_EQ(collider->mesh, nullptr);
  // These 0.6 s go well past the cool-down, so the pending update has come due and must not put
  // the mesh back.
  for (int i = 0; i < 30; ++i) Frame(0.02f);
  EXPECT_FALSE(collider->enabled);
  EXPECT_EQ(collider->mesh, nullptr);
  EXPECT_TRUE(container->IsColliderUpdatePending());  // the dropped update keeps its marker

  // No frame runs between this call and the checks, so the mesh has to be back when it returns,
  // without waiting for a cool-down.
  container->SetMeshColliderActive(true);
  EXPECT_TRUE(collider->enabled);
  EXPECT_EQ(collider->mesh, container->DynamicMesh());
  EXPECT_FALSE(container->IsColliderUpdatePending());
}

TEST_F(VoxelsContainerTest, AForcedUpdateWithAnEmptyMeshDisablesTheCollider) {
  asset = std::make_unique<engine::scene::TextAsset>(AssetText(NativeArray3d<int32_t>(3, 3, 3)));
  // The line above destroyed the old asset, so the container has to be pointed at the new one
  // before its start reads it.
  container->Asset = Ref<engine::scene::TextAsset>(asset.get());
  container->updateMeshFilterOnStart = true;
  Frame();
  FramesUntil([&] { return container->IsInitialized(); });
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(collider->enabled);
  // The collider is off because its mesh is empty; the container's own disabled setting stays
  // unset.
  EXPECT_FALSE(container->IsColliderDisabled());
}

TEST_F(VoxelsContainerTest, DestroyedDuringTheFirstBuildInstallsNothingAndFreesTheGridLater) {
  asset = std::make_unique<engine::scene::TextAsset>(
      AssetText(vg::Building(vg::DefaultBuilding(64, 64, 64))));
  container->Asset = Ref<engine::scene::TextAsset>(asset.get());
  container->updateMeshFilterOnStart = true;
  testing::BusyWorkers busy;  // the build cannot finish before the container is gone
  world.Tick(1.0 / 60.0);     // Start runs and the build begins
  ASSERT_FALSE(container->IsInitialized());
  ASSERT_TRUE(container->Data.IsCreated());
  // Watches the grid's memory without owning it, so it expires when the last owner lets go.
  std::weak_ptr<int32_t[]> storage = container->Data.Storage();
  engine::scene::Object::DestroyImmediate(go);
  EXPECT_FALSE(container);
  busy.Release();
  EXPECT_FALSE(storage.expired());  // kept for one more frame
  Frame();
  Frame();
  EXPECT_TRUE(storage.expired());
  // The workers are free again, so a build that ends late gets a full second of frames in which to
  // deliver its result.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(filter, nullptr);  // gone with its object, never handed a mesh
}

TEST_F(VoxelsContainerTest, AFailedReloadKeepsTheCurrentGrid) {
  Frame();
  ASSERT_EQ(container->VoxelsCount(), 8);
  // An edit that the asset does not have: 7 voxels afterwards mean the live grid survived, 8 would
  // mean it was loaded again.
  container->Data(0, 0, 0) = 0;
  const std::vector<uint8_t> damaged{0, 1, 2, 3};
  auto task = container->Deserialize(std::span<const uint8_t>(damaged), false);
  // The failure is kept in the task, which is done without a frame, and comes out as an exception
  // from Result.
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_THROW(task.Result(), VoxelAssetError);
  EXPECT_EQ(container->VoxelsCount(), 7);
  EXPECT_TRUE(container->Data.IsCreated());

  auto reload = container->Reload();
  FramesUntil([&] { return reload.IsCompleted(); });
  reload.Result();
  EXPECT_EQ(container->VoxelsCount(), 8);
  EXPECT_EQ(container->DynamicMesh()->VertexCount(), 24);
}

TEST_F(VoxelsContainerTest, CountsInnerCellsAndSerializes) {
  asset = std::make_unique<engine::scene::TextAsset>(AssetText(vg::SolidBlock(3, 3, 3, 0x100)));
  container->Asset = Ref<engine::scene::TextAsset>(asset.get());
  Frame();
  container->Data(1, 1, 1) = 0;
  container->Data(2, 2, 2) = 0x3F;  // low bits only: still a voxel for counting
  // 27 cells less the cleared centre is 26; the cell holding 0x3F still counts.
  EXPECT_EQ(container->VoxelsCount(), 26);
  EXPECT_TRUE(container->IsVoxelInner(1, 1, 1));  // the cell itself is not tested
  // This cell lies on the border, and the next one outside the 3-wide grid, which gives false
  // instead of failing.
  EXPECT_FALSE(container->IsVoxelInner(0, 1, 1));
  EXPECT_FALSE(container->IsVoxelInner(5, 1, 1));
  const auto back = NativeArray3dSerializer::Deserialize(container->Serialize());
  EXPECT_EQ(back.ToArray(), container->Data.ToArray());
}

}  // namespace
}  // namespace quillast::voxel_engine

namespace quillast::voxel_engine {
namespace {

TEST(VoxelsContainerPhysicsTest, ThePhysicsMeshColliderGetsTheBakedMesh) {
  engine::scene::World world;
  auto asset = std::make_unique<engine::scene::TextAsset>(
      AssetText(vg::SolidBlock(2, 2, 2, vg::Color(9, 9, 9))));
  auto go = engine::scene::GameObject::Create(world, "block");
  go->AddComponent<engine::render::MeshFilter>();
  auto collider = go->AddComponent<engine::physics::MeshCollider>();
  collider->SetHasModifiableContacts(true);
  auto container = go->AddComponent<VoxelsContainer>();
  container->Asset = Ref<engine::scene::TextAsset>(asset.get());
  container->updateMeshFilterOnStart = true;
  container->useBakeJob = true;
  // Building and baking may run on worker threads, which simulated time does not speed up, so the
  // limit is wall-clock time and the loop sleeps briefly to let them run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!collider->SharedMesh() && std::chrono::steady_clock::now() < deadline) {
    world.Tick(1.0 / 60.0);
    engine::tasks::Scheduler::Main().Tick(1.0f / 60.0f, 1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(collider->SharedMesh());
  EXPECT_EQ(collider->SharedMesh()->TriangleCount(), 12);
  EXPECT_TRUE(collider->Enabled());
  EXPECT_TRUE(collider->HasModifiableContacts());
  EXPECT_EQ(container->MeshCollider()->SharedMesh(), container->DynamicMesh());

  container->SetMeshColliderActive(false);
  EXPECT_FALSE(collider->Enabled());
  EXPECT_FALSE(collider->SharedMesh());
}

}  // namespace
}  // namespace quillast::voxel_engine
