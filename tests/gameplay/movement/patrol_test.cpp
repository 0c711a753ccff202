/*
 * Checks how a patrol route picks its next point and how the system turns that choice into orders
 * for walkers, navigation agents and cars. The first two tests call the static UpdatePatrol on a
 * bare route, so index, events and laps can be followed without a scene. The fixture tests build
 * the systems with Start, make entities with a route, run frames and then read the agent,
 * navigation or car component to see what was asked of it. Between frames they move the entity by
 * hand, since reaching a point is judged by its position.
 */
#include "gameplay/movement/patrol_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../ecs_scene_fixture.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/game_object.h"

namespace {

using namespace tarnwell::core::ecs;
using movement::AgentComp;
using movement::patrol::PatrolComp;
using movement::patrol::PatrolPoint;
using movement::patrol::PatrolSystem;

// Points lie 10 apart along x and point i has speed 1 + i, so a value read back tells which point
// was used: index 1 gives (10, 0, 0) and speed 2.
PatrolComp Route(int points, bool randomWalk, bool loop) {
  PatrolComp p;
  for (int i = 0; i < points; ++i) {
    PatrolPoint point;
    point.position = {static_cast<float>(i) * 10.0f, 0, 0};
    point.speed = 1.0f + static_cast<float>(i);
    point.time = 2.0f;
    p.points.push_back(point);
  }
  p.randomWalk = randomWalk;
  p.loop = loop;
  return p;
}

TEST(PatrolAdvance, EachModePicksTheNextPointAndFiresItsEvent) {
  engine::scene::Random random(5);
  struct Case {
    const char* what;
    bool randomWalk, loop;
    std::vector<int> expected;  // current index after each advance from 0; -1: any
  };
  const Case cases[] = {
      {"in order, looping", false, true, {1, 2, 0, 1}},
      {"in order, once", false, false, {1, 2, 2, 2}},
      {"random with repeats", true, true, {-1, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatrolComp p = Route(3, c.randomWalk, c.loop);
    std::vector<int> fired;
    // The index is captured by value because the loop variable is gone when the event fires; the
    // list is captured by reference so that all listeners share one order.
    for (int i = 0; i < 3; ++i)
      p.points[i].onReached.AddListener([&fired, i] { fired.push_back(i); });
    for (int expected : c.expected) {
      PatrolSystem::UpdatePatrol(p, random);
      // Picks with repeats can land on any point, the current one included, so -1 leaves just the
      // range checks below.
      if (expected >= 0) {
        EXPECT_EQ(p.currentIndex, expected);
      }
      EXPECT_GE(p.currentIndex, 0);
      EXPECT_LT(p.currentIndex, 3);
      // Must stop the test here, because back() on an empty vector is undefined.
      ASSERT_FALSE(fired.empty());
      EXPECT_EQ(fired.back(), p.currentIndex);  // the point that became the target
    }
    // One event for each advance, even when the index stays put: the route walked once goes 1, 2,
    // 2, 2 and still fires four times.
    EXPECT_EQ(fired.size(), c.expected.size());
    // The looping case goes 0, 1, 2, 0, 1 and so wraps once, which gives one lap.
    EXPECT_EQ(p.laps, c.randomWalk || !c.loop ? 0 : 1);  // only a looping route in order laps
  }
}

TEST(PatrolAdvance, AVisitOncePatrolVisitsEveryPointOnceThenKeepsTheLast) {
  engine::scene::Random random(9);
  PatrolComp p = Route(4, true, false);
  // Four advances for four points: index 0, where the route starts, must also be picked before it
  // shows up among the visited.
  for (int i = 0; i < 4; ++i) PatrolSystem::UpdatePatrol(p, random);
  // A sorted copy, since the visiting order is random while the list's own order is still needed
  // for its last entry.
  std::vector<int> sorted = p.visitedPoints;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
  const int last = p.visitedPoints.back();
  EXPECT_EQ(p.currentIndex, last);
  for (int i = 0; i < 3; ++i) PatrolSystem::UpdatePatrol(p, random);
  EXPECT_EQ(p.currentIndex, last);
  EXPECT_EQ(p.visitedPoints.size(), 4u);
}

class PatrolTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void Start() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<PatrolSystem>().Inject(&scene_.GetTime(), &scene_);
    systems_->Init();
  }
  int Walker(PatrolComp route, const glm::vec3& at = {0, 0, 0}) {
    const int e = NewObjectEntity(at, "Guard");
    Add<AgentComp>(e).pointDistanceThresh = 1.0f;
    Add<common::HumanComp>(e);
    Add<PatrolComp>(e) = std::move(route);
    return e;
  }
};

TEST_F(PatrolTest, AWalkerStandsWalksToItsPointAndStandsThereForThePointsTime) {
  Start();
  PatrolComp route = Route(3, false, false);
  route.currentIndex = 1;
  route.standTime = 0.05f;
  const int e = Walker(route);
  Frame();
  EXPECT_FALSE(Get<AgentComp>(e).hasTarget);  // standing out its template's time
  // One frame as long as the stand time is enough to use it up and release the walker.
  Frame(0.05);
  EXPECT_TRUE(Get<AgentComp>(e).hasTarget);
  EXPECT_EQ(Get<AgentComp>(e).targetPoint, glm::vec3(10, 0, 0));
  EXPECT_EQ(Get<AgentComp>(e).speed, 2.0f);
  // Arrived within the threshold: stands for the point's time, the next point waits.
  TransformOf(e).SetPosition({9.1f, 0, 0.2f});
  Frame();
  EXPECT_FALSE(Get<AgentComp>(e).hasTarget);
  // The index moves on at arrival, not when the standing ends, so during the wait it already names
  // the point to walk to next.
  EXPECT_EQ(Get<PatrolComp>(e).currentIndex, 2);
  EXPECT_FLOAT_EQ(Get<PatrolComp>(e).standTime, 2.0f);
}

TEST_F(PatrolTest, UnreadableRoutesAndAgentsWithoutNavigationAreSkippedAndLoggedOnce) {
  Start();
  const int empty = Walker(PatrolComp{});
  PatrolComp outside = Route(2, false, false);
  // One past the end of a two-point route, the smallest index that is out of range.
  outside.currentIndex = 2;
  const int past = Walker(outside);
  // Neither a human nor the owner of a navigation component, so there is nothing to steer it with.
  const int other = NewObjectEntity({0, 0, 0}, "Drone");
  Add<AgentComp>(other);
  Add<PatrolComp>(other) = Route(2, false, false);
  const int fine = Walker(Route(2, false, true), {5, 0, 0});
  for (int i = 0; i < 3; ++i) Frame();
  // Three frames ran over three bad entities: one message for each entity, in the order they were
  // made.
  ASSERT_EQ(errors_.size(), 3u);
  EXPECT_NE(errors_[0].find("entity " + std::to_string(empty) + " ('Guard')"), std::string::npos);
  EXPECT_NE(errors_[1].find("index 2 outside its 2 points"), std::string::npos);
  EXPECT_NE(errors_[2].find("without a navigation agent"), std::string::npos);
  for (int e : {empty, past, other}) EXPECT_FALSE(Get<AgentComp>(e).hasTarget) << e;
  // Made after the bad ones, so skipping them must not end the pass over the rest.
  EXPECT_TRUE(Get<AgentComp>(fine).hasTarget);
}

TEST_F(PatrolTest, OtherAgentsStandWithANavigationSpeedOfZero) {
  Start();
  const int e = NewObjectEntity({0, 0, 0}, "Drone");
  Add<AgentComp>(e).pointDistanceThresh = 1.0f;
  auto nav = TransformOf(e).GetGameObject().AddComponent<engine::nav::NavMeshAgent>();
  Add<movement::NavAgentComp>(e).agent = nav;
  PatrolComp route = Route(2, false, true);
  route.currentIndex = 1;
  route.standTime = 1.0f;
  Add<PatrolComp>(e) = route;
  Frame();
  EXPECT_EQ(nav->Speed(), 0.0f);
  // The waits add up to 1.1 s, past the stand time of 1 s, in parts because the clock cuts a long
  // frame short.
  Frame(0.3);
  Frame(0.3);
  Frame(0.3);
  Frame(0.2);
  EXPECT_EQ(nav->Speed(), 2.0f);
  EXPECT_TRUE(Get<AgentComp>(e).hasTarget);
  EXPECT_EQ(Get<AgentComp>(e).targetPoint, glm::vec3(10, 0, 0));
}

TEST_F(PatrolTest, AnAiCarPatrolChasesItsPointAndCountsItReachedWithinAboutThreeMetres) {
  Start();
  const int car = NewObjectEntity({0, 0, 0}, "Patrol Car");
  Add<car::ai::AiCarComp>(car);
  Add<PatrolComp>(car) = Route(2, false, true);
  Get<PatrolComp>(car).currentIndex = 1;
  // Level with the point in x, so z alone is the distance: 3.3 is still too far and 3.1 below
  // counts as reached.
  TransformOf(car).SetPosition({10, 0, 3.3f});
  Frame();
  EXPECT_TRUE(Get<car::ai::AiCarComp>(car).HasForcedTargetPosition);
  EXPECT_EQ(Get<car::ai::AiCarComp>(car).ForcedTargetPosition, glm::vec3(10, 0, 0));
  EXPECT_EQ(Get<PatrolComp>(car).currentIndex, 1);
  TransformOf(car).SetPosition({10, 0, 3.1f});
  Frame();
  // Moving on from index 1 of a looping two-point route wraps to 0.
  EXPECT_EQ(Get<PatrolComp>(car).currentIndex, 0);
}

}  // namespace
