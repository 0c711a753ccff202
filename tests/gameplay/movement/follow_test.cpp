/*
 * Runs the follow systems frame by frame on small scenes of leaders, cars and followers, and
 * checks what they write into the followers' components and transforms. A test calls Start first,
 * then builds entities with the helpers, advances with Frame and reads the results. Followers on
 * foot are judged by AgentComp, which only carries the walking order, and riders by Riding. The
 * last test covers the separate system that keeps an entity at an offset from the player.
 */
#include "gameplay/movement/follow_systems.h"

#include <gtest/gtest.h>

#include <limits>

#include <glm/geometric.hpp>

#include "../ecs_scene_fixture.h"
#include "core/mono_links/mono_entity.h"
#include "engine/scene/game_object.h"

namespace {

using namespace tarnwell::core::ecs;
using movement::AgentComp;
using movement::AgentFollowComp;

class FollowTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void Start() {
    // The order matters: scene object leaders are turned into entities before the follow system
    // looks at them, and stop requests are cleared only after it has had its chance to act on
    // them.
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<movement::AgentFollowTargetMonoEntitySystem>()
        .Add<movement::AgentFollowSystem>()
        .OneFrame<movement::AgentStopFollowComp>()
        .Add<movement::PlayerFollowSystem>()
        .Inject(&scene_.GetTime());
    systems_->Init();
  }
  int Follower(const glm::vec3& at, int leader, float stop = 1.0f, float follow = 15.0f) {
    const int e = NewObjectEntity(at, "Follower");
    Add<AgentComp>(e);
    AgentFollowComp& f = Add<AgentFollowComp>(e);
    // The leader is kept as a packed reference, not a bare index, so a deleted leader can be told
    // from a live one.
    f.FollowEntity = ecs_.PackEntity(leader);
    f.FollowSpeed = 5;
    f.StopDistance = stop;
    f.FollowDistance = follow;
    f.StuckTimer = 0.5f;
    return e;
  }
  int Car(const glm::vec3& at) {
    const int car = NewObjectEntity(at, "Car");
    Add<car::CarComp>(car);
    return car;
  }
  // A leader sitting in a car at the origin.
  int LeaderInCar(int car) {
    const int leader = NewObjectEntity(TransformOf(car).Position(), "Leader");
    Add<car::InCarComp>(leader).CarEntity = car;
    return leader;
  }
  // A rider has the car component, an inactive object and blocked movement, all three at once. A
  // false result doesn't say which is missing, so tests that care about one of them check it
  // separately.
  bool Riding(int e) {
    return Has<car::InCarComp>(e) && !TransformOf(e).GetGameObject().ActiveSelf() &&
           Has<movement::BlockMovementComp>(e);
  }
};

// Both limits are inclusive: exactly 1 and exactly 15 still walk. Speed, stop distance and target
// point are expected in every case, even when hasTarget is false, so hasTarget alone says whether
// to walk. The stored distance is squared, for example 15.5 gives 240.25.
TEST_F(FollowTest, AFollowerWalksAfterItsLeaderWithinItsDistances) {
  Start();
  const int leader = NewObjectEntity({0, 0, 0}, "Leader");
  struct Case {
    float distance, stop, follow;
    bool walks;
  };
  const Case cases[] = {
      {0.9f, 1, 15, false},  // closer than its stop distance: stands
      {1.0f, 1, 15, true},   {15.0f, 1, 15, true},
      {15.5f, 1, 15, false},  // beyond the follow distance: gives up walking
      {40.0f, 2, 2, true},    // a follow distance not above the stop distance: any distance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    const int f = Follower({c.distance, 0, 0}, leader, c.stop, c.follow);
    Frame();
    const AgentComp& a = Get<AgentComp>(f);
    EXPECT_EQ(a.hasTarget, c.walks);
    EXPECT_EQ(a.speed, 5.0f);
    EXPECT_EQ(a.stopDistance, c.stop);
    EXPECT_EQ(a.targetPoint, glm::vec3(0, 0, 0));
    EXPECT_NEAR(Get<AgentFollowComp>(f).LastFollowDistanceSqr, c.distance * c.distance, 1e-3f);
    ecs_.DelEntity(f);
  }
}

// All three followers have a stop distance of 1, so the one at 1.9 boards only because the
// boarding range doesn't go below 2.
TEST_F(FollowTest, BoardingTheLeadersCarNearbyAtOnceOrWhenStuck) {
  Start();
  const int car = Car({0, 0, 0});
  const int leader = LeaderInCar(car);
  const int near = Follower({1.9f, 0, 0}, leader);  // inside the 2 m floor
  const int stuck = Follower({0, 0, 3}, leader);
  const int far = Follower({-4, 0, 0}, leader);
  Frame();
  EXPECT_TRUE(Riding(near));
  // A rider becomes a child of the car at local zero, so it moves with the car without any further
  // work.
  EXPECT_EQ(TransformOf(near).Parent(), &TransformOf(car));
  EXPECT_EQ(TransformOf(near).LocalPosition(), glm::vec3(0.0f));
  // The largest float as the delay means the block is not meant to time out; it has to be removed
  // when the rider gets out.
  EXPECT_EQ(Get<movement::BlockMovementComp>(near).Delay, std::numeric_limits<float>::max());
  EXPECT_FALSE(Riding(stuck));
  EXPECT_EQ(Get<AgentComp>(stuck).stopDistance, 0.0f);  // walks right up to the leader
  // Standing still: after half a second without progress the 3 m follower gets in; the one 4 m
  // away never does by the stuck rule.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_TRUE(Riding(stuck));
  EXPECT_FALSE(Riding(far));
}

TEST_F(FollowTest, ABoardingFollowerNeedsTheNamedCar) {
  Start();
  const int car = Car({0, 0, 0});
  Add<common::ReferenceIdComp>(car).Id = "van";
  const int leader = LeaderInCar(car);
  const int wantsVan = Follower({1, 0, 0}, leader);
  Get<AgentFollowComp>(wantsVan).RequreCarReferenceId = "van";
  // Both followers stand on the same spot, so the required id is the only thing that can make
  // their results differ.
  const int wantsBus = Follower({1, 0, 0}, leader);
  Get<AgentFollowComp>(wantsBus).RequreCarReferenceId = "bus";
  Frame();
  EXPECT_TRUE(Riding(wantsVan));
  EXPECT_FALSE(Riding(wantsBus));
  // The refused follower keeps its own stop distance of 1 instead of the 0 given to one that is
  // walking up to board.
  EXPECT_EQ(Get<AgentComp>(wantsBus).stopDistance, 1.0f);
}

// LockInCar holds a rider only against the leader getting out; losing the car ends the ride even
// when locked. While the car entity is still a car, even a dead one, the rider is put 1 unit
// beside it, from x 5 to 6. Once the entity or its CarComp is gone, the rider is released where it
// sat, at 5.
TEST_F(FollowTest, RidersGetOutWhenTheLeaderLeavesOrTheCarIsGone) {
  Start();
  struct Case {
    const char* what;
    bool lockInCar;
    bool riding;  // after the change
    glm::vec3 at;
  };
  const Case cases[] = {
      {"leader gets out", false, false, {6, 0, 0}},
      {"leader gets out, locked in", true, true, {5, 0, 0}},
      {"car dies", true, false, {6, 0, 0}},
      {"car entity deleted", true, false, {5, 0, 0}},
      {"car entity no longer a car", true, false, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int car = Car({5, 0, 0});
    const int leader = LeaderInCar(car);
    const int f = Follower({5.5f, 0, 0}, leader);
    Get<AgentFollowComp>(f).LockInCar = c.lockInCar;
    Frame();
    ASSERT_TRUE(Riding(f));
    // The case's text also selects the change made below, so rewording an entry in the table means
    // changing these comparisons too.
    const std::string what = c.what;
    if (what.starts_with("leader")) ecs_.GetPool<car::InCarComp>().Del(leader);
    if (what == "car dies") Add<death::DeadComp>(car);
    if (what == "car entity deleted") ecs_.DelEntity(car);
    if (what == "car entity no longer a car") ecs_.GetPool<car::CarComp>().Del(car);
    Frame();
    EXPECT_EQ(Riding(f), c.riding);
    EXPECT_LT(glm::distance(TransformOf(f).Position(), c.at), 1e-4f);
    if (!c.riding) {
      EXPECT_EQ(TransformOf(f).Parent(), nullptr);
      EXPECT_FALSE(Has<movement::BlockMovementComp>(f));
    }
    ecs_.DelEntity(f);
    ecs_.DelEntity(leader);
  }
}

// A deleted leader differs from one that got out: the rider stays in the car although it isn't
// locked in, and the stored distance becomes the largest float because there is nothing to measure
// to.
TEST_F(FollowTest, ALeaderThatIsGoneLeavesItsFollowerWhereItIs) {
  Start();
  const int car = Car({0, 0, 0});
  const int leader = LeaderInCar(car);
  const int f = Follower({1, 0, 0}, leader);
  Frame();
  ASSERT_TRUE(Riding(f));
  ecs_.DelEntity(leader);
  Frame();
  EXPECT_TRUE(Riding(f));
  EXPECT_EQ(Get<AgentFollowComp>(f).LastFollowDistanceSqr, std::numeric_limits<float>::max());
}

// When following ends, the rider gets out even though it is locked in. While riding it sits at the
// car's origin, so x 1 at the end is the exit place beside the car and not a position it never
// left.
TEST_F(FollowTest, TimersAndStopRequestsEndFollowingOutOfTheCar) {
  Start();
  const int car = Car({0, 0, 0});
  const int leader = LeaderInCar(car);
  const int f = Follower({1, 0, 0}, leader);
  Get<AgentFollowComp>(f).LockInCar = true;
  Add<movement::FollowTimerComp>(f).Time = 0.1f;
  Frame();
  ASSERT_TRUE(Riding(f));
  // The loop stops as soon as following ends and gives up after six frames, so a timer that never
  // fires fails the checks below instead of hanging.
  for (int i = 0; i < 6 && Has<AgentFollowComp>(f); ++i) Frame();
  EXPECT_FALSE(Has<AgentFollowComp>(f));
  EXPECT_FALSE(Has<movement::FollowTimerComp>(f));
  EXPECT_FALSE(Has<movement::AgentStopFollowComp>(f));
  EXPECT_FALSE(Riding(f));
  EXPECT_LT(glm::distance(TransformOf(f).Position(), glm::vec3(1, 0, 0)), 1e-4f);
}

TEST_F(FollowTest, ASceneObjectLeaderIsPickedUpOnceItsEntityIsMade) {
  Start();
  auto leaderObject = engine::scene::GameObject::Create(scene_, "Leader");
  auto mono = leaderObject->AddComponent<mono_links::MonoEntity>();
  const int f = Follower({3, 0, 0}, NewObjectEntity({0, 0, 0}));
  // Clearing the reference leaves the scene object as the only way to find the leader.
  Get<AgentFollowComp>(f).FollowEntity = {};
  Add<movement::AgentFollowTargetMonoEntityComp>(f).MonoEntity = mono;
  Frame();
  // The object has no entity yet, so the request has to survive this frame and be tried again in
  // the next.
  EXPECT_TRUE(Has<movement::AgentFollowTargetMonoEntityComp>(f));
  const int leader = ecs_.NewEntity();
  mono->Make(ecs_, leader);
  Frame();
  EXPECT_FALSE(Has<movement::AgentFollowTargetMonoEntityComp>(f));
  EXPECT_EQ(Get<AgentFollowComp>(f).FollowEntity, ecs_.PackEntity(leader));

  // A leader object that is destroyed takes the reference with it.
  const int orphan = Follower({3, 0, 0}, leader);
  auto gone = engine::scene::GameObject::Create(scene_, "Gone");
  Add<movement::AgentFollowTargetMonoEntityComp>(orphan).MonoEntity =
      gone->AddComponent<mono_links::MonoEntity>();
  engine::scene::Object::DestroyImmediate(gone);
  Frame();
  EXPECT_FALSE(Has<movement::AgentFollowTargetMonoEntityComp>(orphan));
}

// The offset is taken in the player's own space, with rotation and scale. Facing +x turns (0, 0,
// 2) into (2, 0, 0), scale 2 makes it 4, and a player at x 10 gives a target at 14. After the move
// to x 20 the old target must stand at 0.25 s, and 24 is expected once 0.55 s have passed.
TEST_F(FollowTest, OffsetFollowersAimAtThePlayersOffsetEveryHalfSecond) {
  Start();
  const int e = NewObjectEntity({0, 0, 0}, "Guard");
  Add<AgentComp>(e);
  Add<movement::NavAgentComp>(e);
  Add<movement::PlayerFollowComp>(e).Offset = {0, 0, 2};
  Frame();
  EXPECT_FALSE(Get<AgentComp>(e).hasTarget);  // no player yet
  const int player = NewObjectEntity({10, 0, 0}, "Monster");
  Add<player::PlayerComp>(player);
  TransformOf(player).SetRotation(engine::scene::LookRotation({1, 0, 0}));
  TransformOf(player).SetLocalScale(glm::vec3(2.0f));
  Frame();
  EXPECT_TRUE(Get<AgentComp>(e).hasTarget);
  EXPECT_LT(glm::distance(Get<AgentComp>(e).targetPoint, glm::vec3(14, 0, 0)), 1e-4f);
  TransformOf(player).SetPosition({20, 0, 0});
  Frame(0.25);
  EXPECT_LT(glm::distance(Get<AgentComp>(e).targetPoint, glm::vec3(14, 0, 0)), 1e-4f);
  Frame(0.3);
  Frame();
  EXPECT_LT(glm::distance(Get<AgentComp>(e).targetPoint, glm::vec3(24, 0, 0)), 1e-4f);
}

}  // namespace
