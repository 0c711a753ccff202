/*
 * Runs ChangeSizeSystem on a single body and checks how its score picks a level from the SizeData
 * table in the config. A new body gets its first level at once; awards then raise the score, and a
 * level gained that way raises an event and tweens the scale. Explicit level requests and a forced
 * minimum level are covered as further ways to choose the applied record. Start creates the system
 * and the body, so it must come before the other helpers.
 */
#include "gameplay/monster/change_size_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ecs_scene_fixture.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/score_events.h"

namespace {

using namespace tarnwell::core::ecs;
using tarnwell::core::configs::SizeData;
using vulkrag::AddScoreComp;
using vulkrag::ChangeSizeLevelComp;
using vulkrag::SizeDataComp;

// Derives the remaining fields from the size, so each level can be told apart: size 4 gives a
// destruction radius of 2 and an animator speed of 1.4.
SizeData Level(int required, float size, float mass) {
  SizeData d;
  d.RequiredScore = required;
  d.Size = size;
  d.Mass = mass;
  d.DestructionRadius = size / 2;
  d.AnimatorSpeed = 1.0f + size / 10;
  d.CameraOffset = glm::vec3(0, size, -size);
  return d;
}

class ChangeSizeTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  // Can be called repeatedly within a test. Each call installs a new table, a new system and a new
  // body, and the helpers then work on the newest body.
  void Start(std::vector<SizeData> table) {
    config_.PlayerConfig.SizeData = std::move(table);
    config_.PlayerAnimationConfig.GrowAnimationDuration = 0.5f;
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<vulkrag::ChangeSizeSystem>().Inject(&config_, &bus_, &scene_);
    systems_->Init();
    body_ = NewObjectEntity(glm::vec3(0), "Monster");
    Add<player::PlayerComp>(body_);
    // A size of 2 corresponds to scale 1, so a level of size 4 ends at scale 2.
    Add<vulkrag::InitSizeComp>(body_).Size = 2.0f;
    Add<destruction::FractureDestructorComp>(body_);
  }
  // Adds to an award that is still waiting instead of replacing it.
  void Award(float score) {
    if (!Has<AddScoreComp>(body_)) Add<AddScoreComp>(body_);
    Get<AddScoreComp>(body_).Score += score;
  }
  // One frame, as the runner's clean-up of the one-frame mark does before the system.
  void Step() {
    ecs_.GetPool<vulkrag::SizeLevelChangedEventComp>().DelAll();
    Frame();
  }
  const SizeDataComp& Size() { return Get<SizeDataComp>(body_); }

  tarnwell::core::configs::GameConfig config_;
  int body_ = -1;
};

TEST_F(ChangeSizeTest, NewBodyStartsAtLevelZeroWithoutLevelUp) {
  Start({Level(0, 2, 10), Level(10, 4, 20)});
  Step();
  EXPECT_EQ(Size().LevelIndex, 0);
  ASSERT_NE(Size().Data, nullptr);
  EXPECT_FLOAT_EQ(Size().Data->Size, 2.0f);
  EXPECT_FALSE(bus_.HasEventSingleton<events::PlayerLevelUpEvent>());
  EXPECT_TRUE(Get<camera::ChangeCameraOffsetComp>(body_).ChangeImmediate);
  EXPECT_TRUE(Has<vulkrag::SizeLevelChangedEventComp>(body_));
}

TEST_F(ChangeSizeTest, ScoreReachesTheLastLevelMetInTableOrder) {
  struct Case {
    float score;
    int level;
  };
  // The third entry asks for less than the second: the highest index met wins.
  for (const Case c : {Case{9.0f, 0}, Case{10.0f, 1}, Case{25.0f, 2}, Case{100.0f, 3}}) {
    // An equal score meets a threshold, so 10 gives level 1. A score of 25 is past 20 but short of
    // 100 and gives level 2.
    SCOPED_TRACE(c.score);
    Start({Level(0, 2, 10), Level(10, 4, 20), Level(20, 6, 30), Level(100, 8, 40)});
    Step();
    Award(c.score);
    Step();
    EXPECT_FLOAT_EQ(Size().Score, c.score);
    EXPECT_EQ(Size().LevelIndex, c.level);
    EXPECT_EQ(bus_.HasEventSingleton<events::PlayerLevelUpEvent>(), c.level > 0);
    // The body starts at score 0, so the change equals the whole award.
    EXPECT_FLOAT_EQ(bus_.GetEventBodySingleton<vulkrag::ScoreChangedEvent>().Delta, c.score);
    EXPECT_FLOAT_EQ(Get<destruction::FractureDestructorComp>(body_).Radius,
                    config_.PlayerConfig.SizeData[c.level].DestructionRadius);
    Step();  // the level-up event lives one run
    EXPECT_FALSE(bus_.HasEventSingleton<events::PlayerLevelUpEvent>());
    // The next case starts another system on the same entities, so this one is shut down first.
    systems_->Destroy();
  }
}

TEST_F(ChangeSizeTest, LevelChangeTweensTheScale) {
  Start({Level(0, 2, 10), Level(10, 4, 20)});
  Step();
  // Longer than the 0.5 growth time, so the starting scale has settled before the award.
  Frame(1.0);
  EXPECT_FLOAT_EQ(TransformOf(body_).LocalScale().x, 1.0f);
  Award(10);
  Step();
  EXPECT_LT(TransformOf(body_).LocalScale().x, 2.0f);
  // Two steps of 0.3 together pass the 0.5 growth time, which one alone would not.
  Frame(0.3);
  Frame(0.3);
  EXPECT_FLOAT_EQ(TransformOf(body_).LocalScale().y, 2.0f);
  EXPECT_FALSE(Get<camera::ChangeCameraOffsetComp>(body_).ChangeImmediate);
  EXPECT_FLOAT_EQ(Get<animation_controller::ChangeAnimatorSpeedComp>(body_).Speed, 1.4f);
}

TEST_F(ChangeSizeTest, AwardsWaitWhileALevelChangeIsPending) {
  Start({Level(0, 2, 10), Level(10, 4, 20)});
  // Given before the body has any size data. The first frame has to keep the award for later
  // instead of dropping it.
  Award(5);
  Frame();  // the new body's request is applied, the award waits
  EXPECT_FLOAT_EQ(Size().Score, 0.0f);
  EXPECT_TRUE(Has<AddScoreComp>(body_));
  Frame();
  EXPECT_FLOAT_EQ(Size().Score, 5.0f);
  EXPECT_FALSE(Has<AddScoreComp>(body_));
}

// The floor's record is applied while the stored index is the clamped request; a floor past the
// table applies the last entry, is logged once and never stalls the request.
TEST_F(ChangeSizeTest, ForcedFloorAppliesItsRecordAndIsKeptInsideTheTable) {
  struct Case {
    int floor;
    int request;
    int storedLevel;
    float appliedSize;
    int errors;
  };
  // In the second case request 7 is cut to 2, the last index, and applies size 6. In the third,
  // floor 3 is one past that index, so the record of size 6 applies while the stored level stays
  // at the requested 0.
  for (const Case c :
       {Case{1, 0, 0, 4, 0}, Case{0, 7, 2, 6, 0}, Case{3, 0, 0, 6, 1}, Case{9, 1, 1, 6, 1}}) {
    SCOPED_TRACE(c.floor);
    errors_.clear();
    Start({Level(0, 2, 10), Level(10, 4, 20), Level(20, 6, 30)});
    Add<vulkrag::ForcedSizeLevel>(body_).Level = c.floor;
    Step();
    Add<ChangeSizeLevelComp>(body_) = {c.request, true, true};
    Step();
    // The same request again shows that a floor past the table is not logged a second time.
    Add<ChangeSizeLevelComp>(body_) = {c.request, true, true};
    Step();
    EXPECT_FALSE(Has<ChangeSizeLevelComp>(body_));
    EXPECT_EQ(Size().LevelIndex, c.storedLevel);
    EXPECT_FLOAT_EQ(Size().Data->Size, c.appliedSize);
    EXPECT_EQ(static_cast<int>(errors_.size()), c.errors);
    systems_->Destroy();
  }
}

// With no record to apply, the body never gets its size data, and the second frame must not repeat
// the message.
TEST_F(ChangeSizeTest, EmptyTableIsReportedOnceAndChangesNothing) {
  Start({});
  Step();
  Step();
  EXPECT_FALSE(Has<SizeDataComp>(body_));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("SizeData"), std::string::npos);
}

}  // namespace
