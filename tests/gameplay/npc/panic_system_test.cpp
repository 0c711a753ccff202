/*
 * Checks the life of a panic from request to calm: whether it starts, how long it lasts and what
 * it does to an agent's speed and way. Ask puts a request on an entity, the next frame turns it
 * into a panic or drops it, and further frames run its time down. Waypoint requests are only
 * looked at as marks, because no waypoint system runs here.
 */
#include "gameplay/npc/panic_system.h"

#include <gtest/gtest.h>

#include "../ecs_scene_fixture.h"

namespace {

using namespace tarnwell::core::ecs;
using npc::AddPanicComp;
using npc::PanicActivatedComp;
using npc::PanicComp;

constexpr float kFrame = 1.0f / 60.0f;

class PanicSystemTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    // Registered ahead of the panic system, so the mark set during a frame can still be read after
    // it and is cleared in the next one.
    systems_->OneFrame<PanicActivatedComp>();
    systems_->Add<npc::PanicSystem>().Inject(&scene_, &scene_.GetTime());
    systems_->Init();
  }
  // A walker at 1.5 m/s.
  int Walker() {
    const int e = NewObjectEntity({0, 0, 0}, "Walker");
    auto& agent = Add<movement::AgentComp>(e);
    // Both speeds start equal, so calming down shows as a return to 1.5 from the panic speed of 5.
    agent.speed = agent.originalSpeed = 1.5f;
    return e;
  }
  int Human(float probability, float time = 8.0f) {
    const int e = Walker();
    Add<common::HumanComp>(e) = {probability, time};
    return e;
  }
  // Frames of a quarter second (longer frames are cut short by the clock).
  void Wait(float seconds) {
    // Wait(4) runs 16 frames; a remainder shorter than a quarter second costs a whole frame.
    for (float t = 0.0f; t + 1e-4f < seconds; t += 0.25f) Frame(0.25);
  }
  // A request already present is reused and its flag overwritten, so asking twice before a frame
  // is allowed.
  void Ask(int e, bool forced = false) { ecs_.GetPool<AddPanicComp>().GetOrAdd(e).Forced = forced; }
};

TEST_F(PanicSystemTest, AHumanPanicsByItsProbabilityUnlessForced) {
  struct Case {
    float probability;
    bool forced;
    bool panics;
  };
  for (const Case c : {Case{0.0f, false, false}, Case{1.0f, false, true}, Case{0.0f, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.probability << (c.forced ? " forced" : ""));
    const int e = Human(c.probability);
    // Repeated because the outcome depends on chance: probability 0 may never hit and 1 may never
    // miss. The frames have no length, so the time is still the full 8 afterwards.
    for (int i = 0; i < 20; ++i) {
      Ask(e, c.forced);
      Frame(0.0);
      EXPECT_FALSE(Has<AddPanicComp>(e));  // handled either way
      ASSERT_EQ(Has<PanicComp>(e), c.panics);
    }
    if (!c.panics) {
      EXPECT_FLOAT_EQ(Get<movement::AgentComp>(e).speed, 1.5f);
      EXPECT_FALSE(Has<movement::NeedsClosestWayPoint>(e));
      continue;
    }
    EXPECT_FLOAT_EQ(Get<PanicComp>(e).Time, 8.0f);  // the human's own time
    EXPECT_FLOAT_EQ(Get<movement::AgentComp>(e).speed, 5.0f);
    EXPECT_TRUE(Has<movement::NeedsClosestWayPoint>(e));
  }
}

TEST_F(PanicSystemTest, AnythingButAHumanPanicsForFiveSecondsThenCalmsDown) {
  const int e = Walker();
  Ask(e);
  Frame(kFrame);
  EXPECT_TRUE(Has<PanicActivatedComp>(e));
  EXPECT_NEAR(Get<PanicComp>(e).Time, 5.0f - kFrame, 1e-5f);  // runs down from the first frame
  EXPECT_FLOAT_EQ(Get<movement::AgentComp>(e).speed, 5.0f);
  // Taken away by hand so that the request seen after calming down must be a new one.
  ecs_.GetPool<movement::NeedsClosestWayPoint>().Del(e);  // the way point system took it
  Frame(kFrame);
  EXPECT_FALSE(Has<PanicActivatedComp>(e));  // one frame only
  // Two short frames and 4 s make about 4.03 s of the 5, so the panic still holds; one more second
  // takes it past the end.
  Wait(4.0f);
  EXPECT_TRUE(Has<PanicComp>(e));
  EXPECT_FALSE(Has<movement::NeedsClosestWayPoint>(e));
  Wait(1.0f);  // at or below zero: calm again
  EXPECT_FALSE(Has<PanicComp>(e));
  EXPECT_FLOAT_EQ(Get<movement::AgentComp>(e).speed, 1.5f);
  EXPECT_TRUE(Has<movement::NeedsClosestWayPoint>(e));
}

TEST_F(PanicSystemTest, ASecondRequestOnlyRestartsTheTime) {
  const int e = Human(1.0f, 3.0f);
  Ask(e);
  Frame(kFrame);
  Wait(2.0f);
  // Differs from both the calm and the panic speed, so either of them being written by the second
  // request would show.
  Get<movement::AgentComp>(e).speed = 4.0f;  // someone else changed it meanwhile
  Ask(e);
  Frame(0.0);
  EXPECT_FLOAT_EQ(Get<PanicComp>(e).Time, 3.0f);
  EXPECT_FALSE(Has<PanicActivatedComp>(e));
  EXPECT_FLOAT_EQ(Get<movement::AgentComp>(e).speed, 4.0f);
}

TEST_F(PanicSystemTest, APanicWithoutAnAgentNeverRunsOut) {
  // A bare entity: the time is not counted down without an agent, so after 10 s it still reads 5.
  const int e = ecs_.NewEntity();
  Ask(e);
  Wait(10.0f);
  EXPECT_TRUE(Has<PanicComp>(e));
  EXPECT_FLOAT_EQ(Get<PanicComp>(e).Time, 5.0f);
}

}  // namespace
