/*
 * Checks the component that makes a loose physics object out of a voxel grid and removes it after
 * a time. The mesh arrives some frames after Init, so the tests step the world and the main task
 * scheduler until it is there. Grids are moved in, and weak pointers to their cells show when the
 * last owner has let go.
 */
#include "voxels/engine/default_dynamic_voxels_object.h"

#include <gtest/gtest.h>

#include "tests/voxels/support/frames.h"

#include <chrono>
#include <thread>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"
#include "tools/voxelgen/voxelgen.h"

namespace quillast::voxel_engine {
namespace {

using engine::scene::Ref;
namespace vg = tarnwell::tools::voxelgen;

struct DefaultDynamicVoxelsObjectTest : ::testing::Test {
  engine::scene::World world;
  Ref<engine::scene::GameObject> go;
  Ref<DefaultDynamicVoxelsObject> debris;

  void SetUp() override {
    go = engine::scene::GameObject::Create(world, "debris");
    debris = go->AddComponent<DefaultDynamicVoxelsObject>();
  }
  // Both clocks advance by the same step; ticking the world alone would leave the main scheduler's
  // tasks standing.
  void Frame(double dt = 1.0 / 60.0) {
    world.Tick(dt);
    engine::tasks::Scheduler::Main().Tick(static_cast<float>(dt), static_cast<float>(dt));
  }
  // A failed ASSERT here ends this helper, not the test that called it.
  void FramesUntil(const std::function<bool()>& done) {
    ASSERT_TRUE(testing::FramesUntil([this] { Frame(); }, done));
  }
};

TEST_F(DefaultDynamicVoxelsObjectTest, OneVoxelFliesAsAUnitCubeOfMassOne) {
  debris->Init(vg::SolidBlock(1, 1, 1, vg::Color(1, 2, 3)));
  auto filter = go->GetComponent<engine::render::MeshFilter>();
  FramesUntil([&] {
    auto f = go->GetComponent<engine::render::MeshFilter>();
    return f && f->SharedMesh();
  });
  filter = go->GetComponent<engine::render::MeshFilter>();
  // Six faces with four corners of their own.
  EXPECT_EQ(filter->SharedMesh()->VertexCount(), 24);
  auto box = go->GetComponent<engine::physics::BoxCollider>();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Center(), glm::vec3(0.5f));
  EXPECT_EQ(box->Size(), glm::vec3(1.0f));
  ASSERT_TRUE(go->GetComponent<engine::physics::Rigidbody>());
  EXPECT_FLOAT_EQ(go->GetComponent<engine::physics::Rigidbody>()->Mass(), 1.0f);
}

TEST_F(DefaultDynamicVoxelsObjectTest, ASecondInitReleasesTheFirstGrid) {
  auto first = vg::SolidBlock(2, 2, 2, vg::Color(1, 2, 3));
  // Taken before the move, while the local grid still gives access to its storage.
  std::weak_ptr<int32_t[]> firstCells = first.Storage();
  debris->Init(std::move(first));
  debris->Init(vg::SolidBlock(3, 1, 1, vg::Color(1, 2, 3)));
  FramesUntil([&] { return debris->DynamicMesh() != nullptr; });
  EXPECT_TRUE(firstCells.expired());
  EXPECT_EQ(debris->Data().SizeX(), 3);
  // Still 24 for three voxels in a row: the long sides are merged into one quad each.
  EXPECT_EQ(debris->DynamicMesh()->VertexCount(), 24);
}

TEST_F(DefaultDynamicVoxelsObjectTest, DestroyedWhileMeshingInstallsNothingAndReleasesTheGrid) {
  auto grid = vg::Building(vg::DefaultBuilding(48, 48, 48));
  std::weak_ptr<int32_t[]> cells = grid.Storage();
  debris->Init(std::move(grid));
  engine::scene::Object::DestroyImmediate(go);
  // Checked before another frame runs, so the grid must be released within the destroy call
  // itself.
  EXPECT_TRUE(cells.expired());
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(debris);
}

TEST_F(DefaultDynamicVoxelsObjectTest, RemovesItselfAfterItsLifetime) {
  debris->Init(vg::SolidBlock(1, 1, 1, vg::Color(1, 2, 3)));
  // 90 steps of 0.1 s make 9 s, when the object must still live; 20 more make 11 s, when it must
  // be gone.
  for (int i = 0; i < 9 * 10; ++i) Frame(0.1);
  EXPECT_TRUE(go);
  for (int i = 0; i < 20; ++i) Frame(0.1);
  EXPECT_FALSE(go);
}

}  // namespace
}  // namespace quillast::voxel_engine
