#include "gameplay/monster/penetration_resistance.h"

#include <gtest/gtest.h>

#include "../ecs_scene_fixture.h"
#include "core/config/player_config.h"

namespace {

using namespace tarnwell::core::ecs;
using vulkrag::AnimatorPenetrationResistanceComp;
using vulkrag::AnimatorPenetrationResistanceSystem;

TEST(PenetrationResistance, MultiplierByHeightOnTheBody) {
  struct Case {
    float r;
    float m;
  };
  for (const Case c : {Case{-0.2f, 1.0f}, Case{0.05f, 1.0f}, Case{0.1f, 0.93f}, Case{0.3f, 0.79f},
                       Case{0.5f, 0.65f}, Case{0.6f, 0.3f}}) {
    EXPECT_NEAR(AnimatorPenetrationResistanceSystem::MultiplierAt(c.r), c.m, 1e-5f) << c.r;
  }
}

class ResistanceTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    data_.Size = 10.0f;
    data_.AnimatorSpeed = 0.5f;
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<AnimatorPenetrationResistanceSystem>().Inject(&scene_.GetTime());
    systems_->Init();
    body_ = NewObjectEntity(glm::vec3(5, 0, 0), "Monster");
    Add<player::PlayerComp>(body_);
    Add<vulkrag::SizeDataComp>(body_).Data = &data_;
    Add<vulkrag::ForcedMinSpeed>(body_).SpeedMultiplier = 1.2f;
  }
  void Push(float height) {
    const int note = ecs_.NewEntity();
    Add<destruction::AddFractureResistanceComp>(note) = {ecs_.PackEntity(body_),
                                                         glm::vec3(5, height, 1)};
  }
  float Speed() { return Get<animation_controller::ChangeAnimatorSpeedComp>(body_).Speed; }

  tarnwell::core::configs::SizeData data_;
  int body_ = -1;
};

// A high push slows the level's speed without the forced multiplier; a later low push cannot lift
// it; the forced speed comes back once the timer runs out.
TEST_F(ResistanceTest, PushesDeepenTheSlowDownUntilItEnds) {
  Push(6.0f);
  Frame(0.02);
  EXPECT_FLOAT_EQ(Speed(), 0.5f * 0.3f);
  ecs_.GetPool<destruction::AddFractureResistanceComp>().DelAll();
  Push(0.5f);
  Frame(0.02);
  EXPECT_FLOAT_EQ(Speed(), 0.5f * 0.3f);
  EXPECT_FLOAT_EQ(Get<AnimatorPenetrationResistanceComp>(body_).Timer, 0.08f);
  ecs_.GetPool<destruction::AddFractureResistanceComp>().DelAll();
  Frame(0.05);
  Frame(0.05);
  EXPECT_FLOAT_EQ(Speed(), 1.2f * 0.5f);
  EXPECT_FALSE(Has<AnimatorPenetrationResistanceComp>(body_));
}

}  // namespace
