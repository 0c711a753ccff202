/*
 * Checks how TimeSystem eases the clock's time scale to a requested value and keeps the fixed step
 * in proportion to it. Ask puts a request on a new entity, and the next Frame turns it into an
 * easing held in a TimeControlComp. That component is gone once the target is reached, so
 * Controls() falling to zero marks the end.
 */
#include "gameplay/world/time_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ecs/ecs_systems.h"
#include "engine/scene/log.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace {

using tarnwell::core::ecs::time_control::ChangeTimeSpeedComp;
using tarnwell::core::ecs::time_control::TimeControlComp;
using tarnwell::core::ecs::time_control::TimeSystem;

// A level's systems group around TimeSystem, on a scene world whose frames the test drives.
class TimeSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logs_ = engine::scene::SubscribeLog([this](const engine::scene::LogMessage& m) {
      // Warnings are gathered along with errors; plain log messages are left out.
      if (m.type != engine::scene::LogType::Log) errors_.push_back(m.message);
    });
  }
  // Replaces the systems but keeps the entities and the clock, so a second call plays a level
  // reload with the time scale left as it was.
  void StartLevel() {
    if (systems_) systems_->Destroy();
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<TimeSystem>().Inject(&Time());
    systems_->Init();
  }
  TimeSystem& System() { return dynamic_cast<TimeSystem&>(*systems_->GetAllSystems()[0]); }
  engine::scene::Time& Time() { return scene_.GetTime(); }
  void Ask(float scale, float speed) {
    ecs_.GetPool<ChangeTimeSpeedComp>().Add(ecs_.NewEntity()) = {scale, speed};
  }
  // One frame of `realSeconds`: the engine's clock advances, then the systems run.
  void Frame(double realSeconds) {
    scene_.Tick(realSeconds);
    systems_->Run();
  }
  int Controls() { return ecs_.Filter<engine::ecs::Inc<TimeControlComp>>().GetEntitiesCount(); }
  float Scale() { return Time().TimeScale(); }

  engine::scene::World scene_;
  engine::ecs::EcsWorld ecs_;
  std::unique_ptr<engine::ecs::EcsSystems> systems_;
  engine::scene::LogSubscription logs_;
  std::vector<std::string> errors_;
};

TEST_F(TimeSystemTest, EasesLinearlyInRealTimeWhateverTheFrameRate) {
  for (const double fps : {30.0, 120.0}) {
    SCOPED_TRACE(fps);
    // The pass before ends at scale 0.05 with a fixed step of 0.001, so both are reset before the
    // system starts.
    Time().SetTimeScale(1);
    Time().SetFixedDeltaTime(0.02f);
    StartLevel();
    Ask(0.05f, 1);
    double real = 0;
    // No easing exists until the first frame has read the request; the check on zero lets the loop
    // begin.
    while (Controls() > 0 || real == 0) {
      Frame(1 / fps);
      real += 1 / fps;
      ASSERT_LT(real, 2.0);
      EXPECT_FLOAT_EQ(Time().FixedDeltaTime(), 0.02f * Scale());
    }
    EXPECT_FLOAT_EQ(Scale(), 0.05f);
    // From 1 to 0.05 at a speed of 1 per real second takes 0.95 s, with up to one frame of
    // overshoot.
    EXPECT_NEAR(real, 0.95, 1 / fps + 1e-6);
  }
}

TEST_F(TimeSystemTest, RisingStopsExactlyAtTheTarget) {
  Time().SetTimeScale(0.1f);
  // The step matches the scale, 0.1 * 0.02 = 0.002, so the system can work out 0.02 as the step of
  // scale one.
  Time().SetFixedDeltaTime(0.002f);
  StartLevel();
  Ask(1, 1);
  int frames = 0;
  do {
    Frame(1 / 60.0);
    ++frames;
    ASSERT_LT(frames, 100);
    EXPECT_LE(Scale(), 1.0f);
  } while (Controls() > 0);
  // Compared exactly, as the last step has to land on the target instead of passing it.
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_FLOAT_EQ(Time().FixedDeltaTime(), 0.02f);
  EXPECT_NEAR(frames, 54, 1);  // 0.9 s at 60 frames a second
}

TEST_F(TimeSystemTest, RequestsRetargetOneEasing) {
  StartLevel();
  Ask(0.5f, 1);
  Ask(0.1f, 2);  // the same frame: finds the easing the first made
  Frame(1 / 60.0);
  ASSERT_EQ(Controls(), 1);
  const auto& control = ecs_.GetPool<TimeControlComp>();
  for (const int entity : ecs_.Filter<engine::ecs::Inc<TimeControlComp>>()) {
    EXPECT_FLOAT_EQ(control.Get(entity).TargetTimeScale, 0.1f);
    EXPECT_FLOAT_EQ(control.Get(entity).ChangeSpeed, 2);
  }
  // A single step is taken, at the second request's speed: 1 - 2/60, about 0.967.
  EXPECT_FLOAT_EQ(Scale(), 1 - 2 / 60.0f);
  EXPECT_EQ(ecs_.Filter<engine::ecs::Inc<ChangeTimeSpeedComp>>().GetEntitiesCount(), 0);
}

TEST_F(TimeSystemTest, AnEqualTargetFinishesAtOnceWithoutAChange) {
  StartLevel();
  Ask(1, 1);
  Frame(1 / 60.0);
  EXPECT_EQ(Controls(), 0);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_EQ(Time().FixedDeltaTime(), 0.02f);
}

TEST_F(TimeSystemTest, ALevelStartedWhileSlowedKeepsTheStepOfScaleOne) {
  StartLevel();
  Ask(0.1f, 1);
  for (int i = 0; i < 120; ++i) Frame(1 / 60.0);
  ASSERT_FLOAT_EQ(Scale(), 0.1f);
  StartLevel();  // a level reload while time is slowed
  // The clock now holds a step of 0.002 at scale 0.1, and 0.002 / 0.1 gives back 0.02. Taking the
  // current step as the default would leave time at full speed with a step ten times too small.
  EXPECT_FLOAT_EQ(System().DefaultFixedDeltaTime(), 0.02f);
  Ask(1, 1);
  for (int i = 0; i < 120; ++i) Frame(1 / 60.0);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_FLOAT_EQ(Time().FixedDeltaTime(), 0.02f);
}

TEST_F(TimeSystemTest, BadRequestsAreDroppedNamingBothValues) {
  StartLevel();
  // Zero and negative values, NaN and infinity are refused. Errors come in the order of the
  // requests, so index 3 is the pair 0.5 and -2.
  const std::vector<std::pair<float, float>> bad = {
      {0, 1}, {-1, 1}, {0.5f, 0}, {0.5f, -2}, {std::nanf(""), 1}, {0.5f, INFINITY}};
  for (const auto& [scale, speed] : bad) Ask(scale, speed);
  Frame(1 / 60.0);
  EXPECT_EQ(Controls(), 0);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_EQ(ecs_.Filter<engine::ecs::Inc<ChangeTimeSpeedComp>>().GetEntitiesCount(), 0);
  ASSERT_EQ(errors_.size(), bad.size());
  EXPECT_NE(errors_[3].find("scale 0.5"), std::string::npos) << errors_[3];
  EXPECT_NE(errors_[3].find("speed -2"), std::string::npos) << errors_[3];
}

}  // namespace
