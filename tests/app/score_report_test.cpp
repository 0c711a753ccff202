/*
 * Checks the totals that a score report gathers as the world is ticked. The fixture registers an
 * entity world with the service locator and gives scene objects entities; tests add damage events
 * aimed at those entities and run frames. Events stay alive until a test deletes them, so the
 * report has to tell new ones from those already counted.
 */
#include "app/score_report.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/common/common_components.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/size_components.h"
#include "voxels/destruction/destruction_components.h"

namespace tarnwell::app {
namespace {

namespace ce = core::ecs;
using engine::scene::GameObject;

// Two buildings (one of them a stack of two clusters) and a prop, with entities of their own.
class ScoreReportTest : public ::testing::Test {
 protected:
  ScoreReportTest() {
    core::ServiceLocator::Reg(ecs_);
    auto buildings = GameObject::Create(world_, "Buildings");
    auto a = GameObject::Create(world_, "Building 0");
    a->GetTransform().SetParent(&buildings->GetTransform());
    auto b = GameObject::Create(world_, "Building 1");
    b->GetTransform().SetParent(&buildings->GetTransform());
    // The first building is itself the damaged entity, while the second is hit only through its
    // child clusters.
    clusterA_ = Entity(a);
    for (int i = 0; i < 2; ++i) {
      auto cluster = GameObject::Create(world_, "Cluster");
      cluster->GetTransform().SetParent(&b->GetTransform());
      clusterB_[i] = Entity(cluster);
    }
    // The lamp has no parent under "Buildings", so its voxels count but it adds no building.
    prop_ = Entity(GameObject::Create(world_, "Lamp"));
  }
  ~ScoreReportTest() override { core::ServiceLocator::Clear(); }

  int Entity(const engine::scene::Ref<GameObject>& object) {
    const int e = ecs_->NewEntity();
    auto& record = ecs_->GetPool<ce::common::GameObjectComp>().Add(e);
    record.GameObject = object;
    record.Transform = engine::scene::Ref<engine::scene::Transform>(&object->GetTransform());
    return e;
  }
  // The target is stored packed, and the event's own entity is returned so that a test can delete
  // it.
  int Damage(int damaged, int voxels) {
    const int e = ecs_->NewEntity();
    auto& event = ecs_->GetPool<ce::destruction::AbstractVoxelsDamageEventComp>().Add(e);
    event.VoxelsDestroyed = voxels;
    event.Entity = ecs_->PackEntity(damaged);
    return e;
  }
  void Frame() { world_.Tick(1.0 / 60.0); }

  engine::scene::World world_;
  std::shared_ptr<engine::ecs::EcsWorld> ecs_ = std::make_shared<engine::ecs::EcsWorld>();
  int clusterA_ = -1, clusterB_[2] = {-1, -1}, prop_ = -1;
};

TEST_F(ScoreReportTest, CountsEachEventOnceAndEachBuildingOnceWhateverPartWasHit) {
  const ScoreReport report(world_);
  const int first = Damage(clusterA_, 10);
  Damage(clusterB_[0], 5);
  Frame();
  // Counting per frame instead of per event would add the same 10 + 5 voxels again here.
  Frame();  // the events live on into the next frame
  ecs_->DelEntity(first);
  // Its number comes back for a new event: another generation, counted again.
  EXPECT_EQ(Damage(clusterB_[1], 7), first);
  Damage(prop_, 3);
  Frame();
  const int body = ecs_->NewEntity();
  ecs_->GetPool<ce::player::PlayerComp>().Add(body);
  auto& size = ecs_->GetPool<ce::vulkrag::SizeDataComp>().Add(body);
  // The fraction is dropped, not rounded: 42.7 is printed as 42.
  size.Score = 42.7f;
  size.LevelIndex = 2;
  Frame();
  // 10 + 5 + 7 + 3, with the lamp's 3 included.
  EXPECT_EQ(report.VoxelsDestroyed(), 25);
  EXPECT_EQ(report.SummaryLine(),
            "tarnwell: score: score 42, size level 2, money 0, buildings damaged 2, voxels "
            "destroyed 25");
}

}  // namespace
}  // namespace tarnwell::app
