#include "gameplay/monster/destructions_magnet_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../ecs_scene_fixture.h"

namespace {

using namespace tarnwell::core::ecs;
using vulkrag::CollapseMagnetItemComp;
using vulkrag::MagnetForceComp;
using vulkrag::ProcessScoreComp;

class MagnetTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    config_.MagnetConfig.Radius = 5.0f;
    config_.MagnetConfig.SpeedMinMax = {2.0f, 2.0f};
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<vulkrag::DestructionsMagnetSystem>().Inject(&config_, &scene_.GetTime(), &scene_);
    systems_->Init();
    owner_ = NewObjectEntity(glm::vec3(0, 4, 0), "Monster");
    Add<player::PlayerComp>(owner_);
    Add<vulkrag::MagnetPointComp>(owner_).Point = Get<common::GameObjectComp>(owner_).Transform;
  }
  int Dead(const glm::vec3& at) {
    const int body = NewObjectEntity(at, "Body");
    Add<death::DeadComp>(body);
    return body;
  }

  tarnwell::core::configs::GameConfig config_;
  int owner_ = -1;
};

TEST_F(MagnetTest, CatchesWithinTheGroundPlaneRadiusOnly) {
  const int onEdge = Dead(glm::vec3(3, -20, 4));  // 5 away in x and z, far below
  const int outside = Dead(glm::vec3(3.01f, 4, 4));
  Frame();
  EXPECT_TRUE(Has<MagnetForceComp>(onEdge));
  EXPECT_FALSE(Has<MagnetForceComp>(outside));
  EXPECT_EQ(Get<MagnetForceComp>(onEdge).MagnetOwner.Id, owner_);
}

// With speed 2 the flight ends in the frame in which 0.5 s have passed, at the magnet point.
TEST_F(MagnetTest, ArrivesAtTheMagnetAndRequestsItsScore) {
  const int body = Dead(glm::vec3(2, 0, 0));
  Frame(0.0);  // caught
  ASSERT_TRUE(Has<MagnetForceComp>(body));
  for (int i = 0; i < 4; ++i) Frame(0.1);
  EXPECT_TRUE(Has<MagnetForceComp>(body));
  Frame(0.1);
  EXPECT_FALSE(Has<MagnetForceComp>(body));
  EXPECT_TRUE(Has<CollapseMagnetItemComp>(body));
  EXPECT_EQ(Get<ProcessScoreComp>(body).ScoreOwner.Id, owner_);
  const glm::vec3 at = TransformOf(body).Position();
  EXPECT_NEAR(glm::length(at - glm::vec3(0, 4, 0)), 0.0f, 1e-4f);
}

// A body already swallowed, unloading or hidden is never caught again.
TEST_F(MagnetTest, FinishedBodiesAreNotCaughtAgain) {
  const std::vector<std::function<void(int)>> marks = {
      [this](int b) { Add<CollapseMagnetItemComp>(b); },
      [this](int b) { Add<optimization::UnloadComp>(b); },
      [this](int b) { Get<common::GameObjectComp>(b).GameObject->SetActive(false); },
  };
  std::vector<int> bodies;
  for (const auto& mark : marks) {
    bodies.push_back(Dead(glm::vec3(1, 0, 0)));
    mark(bodies.back());
  }
  Frame();
  for (int body : bodies) EXPECT_FALSE(Has<MagnetForceComp>(body)) << body;
}

}  // namespace
