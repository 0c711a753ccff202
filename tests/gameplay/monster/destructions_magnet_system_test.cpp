#include "gameplay/monster/destructions_magnet_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../ecs_scene_fixture.h"
#include "voxels/destruction/custom_dynamic_voxels_object.h"
#include "voxels/destruction/fracture_components.h"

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

  // A debris piece at `at`, still under its magnet delay.
  int Debris(const glm::vec3& at) {
    const int entity = ecs_.NewEntity();
    auto go = engine::scene::GameObject::Create(scene_, "Piece");
    go->GetTransform().SetPosition(at);
    Add<destruction::FracturePartComp>(entity).Fracture =
        go->AddComponent<destruction::CustomDynamicVoxelsObject>();
    Add<destruction::FractureTimerComp>(entity).Timer = 5;
    Add<vulkrag::MagnetDelayComp>(entity).Timer = 0.9f;
    return entity;
  }
  engine::scene::Transform& PieceTransform(int entity) {
    return Get<destruction::FracturePartComp>(entity).Fracture->GetTransform();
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

// A delayed piece is neither caught nor moved; once free it is caught, flown in and its life ends.
TEST_F(MagnetTest, DebrisIsCaughtAfterItsDelayAndFinishedAtTimerZero) {
  const int piece = Debris(glm::vec3(3, 0, 4));  // on the radius
  const int far = Debris(glm::vec3(0, 0, 6));
  Frame();
  EXPECT_FALSE(Has<MagnetForceComp>(piece));
  EXPECT_EQ(PieceTransform(piece).Position(), glm::vec3(3, 0, 4));
  ecs_.GetPool<vulkrag::MagnetDelayComp>().Del(piece);
  ecs_.GetPool<vulkrag::MagnetDelayComp>().Del(far);
  Frame(0.0);
  ASSERT_TRUE(Has<MagnetForceComp>(piece));
  EXPECT_FALSE(Has<MagnetForceComp>(far));
  EXPECT_EQ(Get<MagnetForceComp>(piece).TargetScale, glm::vec3(0.2f));
  for (int i = 0; i < 5; ++i) Frame(0.1);
  EXPECT_FALSE(Has<MagnetForceComp>(piece));
  EXPECT_FALSE(Has<CollapseMagnetItemComp>(piece));
  EXPECT_EQ(Get<destruction::FractureTimerComp>(piece).Timer, 0);
  EXPECT_EQ(Get<ProcessScoreComp>(piece).ScoreOwner.Id, owner_);
  EXPECT_EQ(Get<destruction::FractureTimerComp>(far).Timer, 5);
}

// Half way (t = 0.5): a quarter of the way in, the full swing sideways, the scale a quarter of the
// way to its target and a spin of direction × dt × t × RotationSpeed degrees.
TEST_F(MagnetTest, FlightSwingsScalesAndSpins) {
  config_.MagnetConfig.DistortionMinMax = {0.1f, 1.1f};
  config_.MagnetConfig.DistortionHeightNormalizer = 20;  // magnet at 4: d = 0.1 + 1.0 × 0.2
  config_.MagnetConfig.RotationSpeed = 360;
  systems_->Destroy();
  systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
  systems_->Add<vulkrag::DestructionsMagnetSystem>().Inject(&config_, &scene_.GetTime(), &scene_);
  systems_->Init();
  const int body = Dead(glm::vec3(0, 4, 10));
  auto& force = Add<MagnetForceComp>(body);
  force.Transform = Get<tarnwell::core::ecs::common::GameObjectComp>(body).Transform;
  force.TargetScale = glm::vec3(0.2f);
  force.DistortionDirection = {1, 0, 0};
  force.Speed = 2;
  Frame(0.25);
  const engine::scene::Transform& t = TransformOf(body);
  EXPECT_NEAR(glm::length(t.Position() - glm::vec3(0.3f, 4, 7.5f)), 0.0f, 1e-5f);
  EXPECT_NEAR(t.LocalScale().x, 0.8f, 1e-6f);
  EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), engine::scene::EulerToQuat({45, 0, 0}))), 1.0f,
              1e-5f);
}

}  // namespace
