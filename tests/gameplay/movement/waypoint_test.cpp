/*
 * Checks how waypoints send agents on: which successor is chosen, which agents react to a
 * waypoint's trigger, and how a request for the closest waypoint is answered. The choice is tested
 * directly through the static ChooseNextPoint on a waypoint component that belongs to no entity.
 * The other tests run the system on real entities, feeding it trigger events written by Enter or a
 * request component, and read the target from the agent afterwards. Successors have to be made
 * before the waypoint that links to them.
 */
#include "gameplay/movement/waypoint_system.h"

#include <gtest/gtest.h>

#include <array>

#include "../ecs_scene_fixture.h"
#include "core/mono_links/mono_entity.h"
#include "engine/scene/game_object.h"

namespace {

using namespace tarnwell::core::ecs;
using engine::scene::Ref;
using engine::scene::Transform;
using movement::AgentComp;
using movement::WayPointComp;
using movement::WayPointSystem;

class WayPointTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void Start() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    // The trigger events are registered as one-frame components after the system, so it gets to
    // read them before they are cleared.
    systems_->Add<WayPointSystem>().OneFrame<physics::events::OnTriggerEnterEvent>().Inject(
        &scene_);
    systems_->Init();
  }
  // An entity made through its entity component, as scene objects are.
  int Made(const glm::vec3& at, const char* name) {
    const int e = NewObjectEntity(at, name);
    auto mono = TransformOf(e).GetGameObject().AddComponent<mono_links::MonoEntity>();
    mono->Make(ecs_, e);
    // Trigger events name their two sides by this component instead of by entity number, so Enter
    // needs it on both the waypoint and the walker.
    Get<common::GameObjectComp>(e).MonoEntity = mono;
    return e;
  }
  int Point(const glm::vec3& at, std::vector<int> next = {}) {
    const int e = Made(at, "WayPoint");
    for (int n : next) Add<WayPointComp>(e).nextPoints.push_back(Ref<Transform>(&TransformOf(n)));
    // Without successors the loop above adds nothing, so the component is added here; a dead end
    // is still a waypoint.
    if (next.empty()) Add<WayPointComp>(e);
    return e;
  }
  int Walker(const glm::vec3& at) {
    const int e = Made(at, "Walker");
    // No waypoint in these tests stands at this position, so finding it unchanged proves that the
    // agent was left alone.
    Add<AgentComp>(e).targetPoint = {-1, -1, -1};
    return e;
  }
  // The waypoint is the sender and the walker the collider; the two roles are not interchangeable.
  void Enter(int point, int walker) {
    auto& event = Add<physics::events::OnTriggerEnterEvent>(ecs_.NewEntity());
    event.SenderMonoEntity = Get<common::GameObjectComp>(point).MonoEntity;
    event.ColliderMonoEntity = Get<common::GameObjectComp>(walker).MonoEntity;
  }
  WayPointComp Successors(std::initializer_list<glm::vec3> at) {
    WayPointComp w;
    for (const glm::vec3& p : at) {
      auto go = engine::scene::GameObject::Create(scene_, "Next");
      go->GetTransform().SetPosition(p);
      w.nextPoints.push_back(Ref<Transform>(&go->GetTransform()));
    }
    return w;
  }
};

TEST_F(WayPointTest, ACalmWalkerTakesEverySuccessorAlike) {
  const WayPointComp w = Successors({{5, 0, 0}, {0, 0, 5}, {-5, 0, 0}});
  engine::scene::Random random(11);
  std::array<int, 3> counts{};
  // With equal chances each of the three is expected 1000 times in 3000 picks. The standard
  // deviation is about 26, so a margin of 120 is wide for chance yet still exposes a bias, and the
  // fixed seed keeps the run repeatable.
  for (int i = 0; i < 3000; ++i)
    ++counts[WayPointSystem::ChooseNextPoint(w, {}, false, {}, random)];
  for (int c : counts) EXPECT_NEAR(c, 1000, 120);
}

TEST_F(WayPointTest, APanickingWalkerRunsAwayFromTheMonster) {
  engine::scene::Random random(1);
  struct Case {
    const char* what;
    glm::vec3 monster;
    std::initializer_list<glm::vec3> next;
    int chosen;
  };
  // The waypoint is at the origin and what counts is the angle between the way to a successor and
  // the way to the monster, not the distance. In the tie, (0, 0, -5) and (0, 0, -9) both lead
  // straight away, so index 1 wins although index 2 is farther. In the last case (9, 0, 1) is
  // about 6 degrees off the monster's line and beats 0 degrees. A monster on the waypoint gives no
  // direction, and the first successor is taken.
  const Case cases[] = {
      {"toward, beside, away", {10, 0, 0}, {{5, 0, 0}, {0, 0, 5}, {-5, 0, 0}}, 2},
      {"away first", {10, 0, 0}, {{-5, 0, 0}, {0, 0, 5}, {5, 0, 0}}, 0},
      {"tie keeps the earlier", {0, 0, 10}, {{5, 0, 0}, {0, 0, -5}, {0, 0, -9}}, 1},
      {"monster on the waypoint", {0, 0, 0}, {{5, 0, 0}, {0, 0, 5}, {-5, 0, 0}}, 0},
      {"every successor straight toward it", {10, 0, 0}, {{5, 0, 0}, {8, 0, 0}}, 0},
      {"slightly aside beats straight toward", {10, 0, 0}, {{5, 0, 0}, {9, 0, 1}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WayPointSystem::ChooseNextPoint(Successors(c.next), {}, true, c.monster, random),
              c.chosen);
  }
}

TEST_F(WayPointTest, AnAgentEnteringAWaypointIsSentOnUnlessItMayNotBe) {
  Start();
  const int next = Point({10, 0, 0});
  const int point = Point({0, 0, 0}, {next});
  // Has the same successor as the working waypoint, so the flag alone can hold its visitor back.
  const int disabled = Point({0, 0, 0}, {next});
  Get<WayPointComp>(disabled).disabled = true;
  const int deadEnd = Point({0, 0, 0});
  const int walker = Walker({0, 0, 0});
  const int fighter = Walker({0, 0, 0});
  Add<battle::InBattleComp>(fighter);
  const int monster = Walker({0, 0, 0});
  Add<player::PlayerComp>(monster);
  const int offDisabled = Walker({0, 0, 0});
  const int offDeadEnd = Walker({0, 0, 0});
  const int notAWaypoint = Walker({0, 0, 0});
  Enter(point, walker);
  Enter(point, fighter);
  Enter(point, monster);
  Enter(disabled, offDisabled);
  Enter(deadEnd, offDeadEnd);
  // The sender here is a walker without a waypoint component, which must be ignored and not read
  // as a waypoint.
  Enter(walker, notAWaypoint);
  Frame();
  EXPECT_TRUE(Get<AgentComp>(walker).hasTarget);
  EXPECT_EQ(Get<AgentComp>(walker).targetPoint, glm::vec3(10, 0, 0));
  for (int e : {fighter, monster, offDisabled, offDeadEnd, notAWaypoint}) {
    EXPECT_FALSE(Get<AgentComp>(e).hasTarget) << e;
    EXPECT_EQ(Get<AgentComp>(e).targetPoint, glm::vec3(-1, -1, -1)) << e;
  }
}

TEST_F(WayPointTest, AnAgentAskingIsSentToTheClosestWaypointFirstFoundOnATie) {
  Start();
  const int lonely = Walker({0, 0, 0});
  Add<movement::NeedsClosestWayPoint>(lonely);
  Frame();
  // The request is used up even when nothing was found, so it does not stay to be answered once
  // waypoints appear.
  EXPECT_FALSE(Has<movement::NeedsClosestWayPoint>(lonely));  // no waypoint at all
  EXPECT_FALSE(Get<AgentComp>(lonely).hasTarget);

  Point({0, 0, 9});
  Point({4, 0, 0});
  // Being disabled stops a waypoint from sending agents on, but not from being the answer to a
  // search. It ties at distance 3 with the one made below and wins as the earlier.
  const int disabled = Point({-3, 0, 0});
  Get<WayPointComp>(disabled).disabled = true;
  Point({3, 0, 0});  // as near as the disabled one, found later
  const int walker = Walker({0, 0, 0});
  Add<movement::NeedsClosestWayPoint>(walker);
  const int dead = Walker({0, 0, 0});
  Add<movement::NeedsClosestWayPoint>(dead);
  // Same place and same request as the walker, so this component is the one difference between
  // them.
  Add<death::DeadComp>(dead);
  Frame();
  EXPECT_TRUE(Get<AgentComp>(walker).hasTarget);
  EXPECT_EQ(Get<AgentComp>(walker).targetPoint, glm::vec3(-3, 0, 0));
  EXPECT_FALSE(Has<movement::NeedsClosestWayPoint>(walker));
  EXPECT_FALSE(Get<AgentComp>(dead).hasTarget);
}

}  // namespace
