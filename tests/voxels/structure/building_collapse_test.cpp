// A building made of clusters: a hit cuts its support and the part above falls as debris.
#include <gtest/gtest.h>

#include "tests/voxels/structure/structure_support.h"
#include "voxels/engine/destruction/damage_event_data.h"

namespace quillast::voxel_engine::destructions {
namespace {

using engine::scene::Ref;
using testing::Structure;

TEST(BuildingCollapse, AHitOnThePillarBringsTheFloorAboveDownAsPhysicalDebris) {
  voxel_engine::testing::VoxelScene scene;
  VoxelEngineConfig::Set({});
  Ref<engine::scene::GameObject> ground = engine::scene::GameObject::Create(scene.world, "ground");
  Ref<engine::physics::BoxCollider> floor = ground->AddComponent<engine::physics::BoxCollider>();
  floor->SetSize({100, 1, 100});
  floor->SetCenter({0, -0.5f, 0});

  Structure building(scene, "building");
  auto base = building.AddCluster("base", {0, 0, 0}, {12, 2, 12}, 50.0f, true);
  auto pillar = building.AddCluster("pillar", {4, 2, 4}, {4, 8, 4}, 30.0f, true);
  auto top = building.AddCluster("top", {0, 10, 0}, {12, 4, 12}, 50.0f, true);
  for (const Ref<DestructableVoxels>& c : building.clusters) c->makePhysicalOnCollapse = true;
  building.Graph({{0, 1}, {1, 2}}, {0});
  building.container->connectionsUpdateDelay = 0.1f;
  ASSERT_TRUE(scene.FramesUntil([&] { return building.Watching(); }));
  ASSERT_TRUE(
      scene.FramesUntil([&] { return top->GetVoxelsContainer()->DynamicMesh() != nullptr; }));

  ASSERT_TRUE(scene.FramesUntil([&] {
    auto c = top->GetGameObject().GetComponent<engine::physics::MeshCollider>();
    return c && c->SharedMesh() != nullptr;
  }));

  // The monster's blow takes the upper part of the pillar: it collapses and falls.
  auto hit = pillar->RunDamageJob(
      std::make_shared<BaseDamageData>(glm::vec3(6.5f, 8.5f, 6.5f), 4.0f), Allocator::Persistent);
  ASSERT_TRUE(scene.FramesUntil([&] { return hit.IsCompleted(); }));
  hit.Result().Dispose();
  ASSERT_TRUE(pillar->IsCollapsed());
  EXPECT_TRUE(pillar->GetGameObject().GetComponent<engine::physics::Rigidbody>());
  // It left the building for the scene root.
  EXPECT_EQ(pillar->GetTransform().Parent(), nullptr);

  // The floor above has lost its support: it goes 200 ms later, the base stays.
  EXPECT_FALSE(top->IsCollapsed());
  scene.Seconds(0.15f);
  EXPECT_FALSE(top->IsCollapsed());
  scene.Seconds(0.1f);
  ASSERT_TRUE(top->IsCollapsed());
  Ref<engine::physics::Rigidbody> body =
      top->GetGameObject().GetComponent<engine::physics::Rigidbody>();
  ASSERT_TRUE(body);
  EXPECT_FLOAT_EQ(body->Mass(), 12 * 4 * 12);
  EXPECT_FALSE(base->IsCollapsed());
  EXPECT_FALSE(base->GetGameObject().GetComponent<engine::physics::Rigidbody>());

  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(body->UseGravity());
  // Two seconds later it lies lower, on what is left of the pillar or of the building.
  scene.Seconds(2.0f);
  EXPECT_LT(top->GetTransform().Position().y, 8.0f);
  EXPECT_EQ(base->GetTransform().Position(), glm::vec3(0, 0, 0));
}

}  // namespace
}  // namespace quillast::voxel_engine::destructions
