/*
 * Officer entities are built in the combat fixture and the retreat system is stepped one frame at
 * a time. A GunReloadComp sets a retreat off: the system then puts a RetreatingComp and an
 * AgentComp on the officer, and takes both away once its transform is close enough to the chosen
 * point. RetreatToComp keeps the points, the threshold and the index that carries the turn from
 * one retreat to the next. The last test needs no system: it reads links from scene text and calls
 * Make on them directly.
 */
#include "gameplay/police/retreat_system.h"

#include <gtest/gtest.h>

#include "../combat/combat_fixture.h"
#include "core/mono_links/mono_links_types.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "gameplay/police/retreat_links.h"

namespace {

using namespace tarnwell::core::ecs;
using enemies::RetreatingComp;
using enemies::RetreatToComp;
using engine::scene::GameObject;
using movement::AgentComp;

class RetreatTest : public tarnwell::testing::CombatFixture {
 protected:
  // An officer in battle with retreat points at x = 10, 20 and 30.
  int Officer() {
    const int e = NewObjectEntity({0, 0, 0}, "Officer");
    Add<common::HumanComp>(e);
    Add<battle::BattleModeComp>(e);
    auto& retreat = Add<RetreatToComp>(e);
    retreat.distanceThreshold = 1;
    for (float x : {10.0f, 20.0f, 30.0f}) {
      auto point = GameObject::Create(scene_, "Point");
      point->GetTransform().SetPosition({x, 0, 0});
      retreat.nextPoints.emplace_back(&point->GetTransform());
    }
    return e;
  }
  void Reload(int e) { ecs_.GetPool<shoot::GunReloadComp>().GetOrAdd(e).Time = 1; }
};

TEST_F(RetreatTest, EachReloadRetreatsToTheNextPointInTurnUntilArrival) {
  const int e = Officer();
  Start<enemies::RetreatSystem>();
  std::vector<float> targets;
  for (int leg = 0; leg < 4; ++leg) {
    Reload(e);
    Frame();
    ASSERT_TRUE(Has<RetreatingComp>(e));
    const AgentComp& agent = Get<AgentComp>(e);
    EXPECT_TRUE(agent.hasTarget);
    EXPECT_FLOAT_EQ(agent.speed, 2.0f);
    // The x is copied because agent refers to a component that the second frame removes; the
    // reference is last used to place the officer, before that frame.
    targets.push_back(agent.targetPoint.x);
    // Exactly the threshold away counts as arrived.
    TransformOf(e).SetPosition(agent.targetPoint + glm::vec3(0, 0, 1));
    // The reload is still on the officer here, so these checks also show that the arriving frame
    // does not start the next leg.
    Frame();
    EXPECT_FALSE(Has<RetreatingComp>(e));
    EXPECT_FALSE(Has<AgentComp>(e));
    ecs_.GetPool<shoot::GunReloadComp>().Del(e);
  }
  EXPECT_EQ(targets, (std::vector<float>{10, 20, 30, 10}));
  // The index moves on when a leg starts and wraps after the last point: four legs take it 0, 1,
  // 2, 0 and leave it at 1.
  EXPECT_EQ(Get<RetreatToComp>(e).index, 1);
}

TEST_F(RetreatTest, ARetreatLastsUntilArrivalInAllThreeAxes) {
  const int e = Officer();
  const int player = Officer();
  // The player has all that an officer has, reload and points included, so PlayerComp alone keeps
  // it from retreating.
  Add<player::PlayerComp>(player);
  Reload(player);
  Start<enemies::RetreatSystem>();
  Reload(e);
  Frame();
  EXPECT_FALSE(Has<RetreatingComp>(player));
  // Above the point by more than the threshold: still on the way, and not sent again.
  TransformOf(e).SetPosition({10, 1.01f, 0});
  Frame();
  Frame();
  ASSERT_TRUE(Has<RetreatingComp>(e));
  EXPECT_FLOAT_EQ(Get<AgentComp>(e).targetPoint.x, 10.0f);
  // The reload is still there, so a second sending would show as index 2 and a target at x = 20.
  EXPECT_EQ(Get<RetreatToComp>(e).index, 1);
}

TEST_F(RetreatTest, ATemplateWithoutRetreatPointsIsLoggedAndGetsNoRetreat) {
  engine::serial::TypeRegistry registry;
  mono_links::RegisterMonoLinkTypes(registry);
  enemies::RegisterRetreatTypes(registry);
  const char* text = R"({ "objects": [
    { "name": "Lost", "components": [
        { "type": "RetreatToLink", "Value": { "nextPoints": [], "distanceThreshold": 1 } } ] },
    { "name": "Point", "id": 5 },
    { "name": "Kept", "components": [
        { "type": "RetreatToLink", "Value": { "nextPoints": [ { "ref": 5 } ], "index": 0 } } ] }
  ] })";
  auto roots = engine::serial::ReadObjects(scene_, registry, text, "retreat.prefab.json");
  ASSERT_EQ(roots.size(), 3u);
  const int lost = ecs_.NewEntity();
  const int kept = ecs_.NewEntity();
  // Roots follow the order of the text: 0 is Lost, 1 is the Point that Kept refers to by id 5, and
  // 2 is Kept.
  roots[0]->GetComponent<enemies::RetreatToLink>()->Make(ecs_, lost);
  roots[2]->GetComponent<enemies::RetreatToLink>()->Make(ecs_, kept);
  EXPECT_FALSE(Has<RetreatToComp>(lost));
  ASSERT_TRUE(Has<RetreatToComp>(kept));
  EXPECT_EQ(Get<RetreatToComp>(kept).nextPoints.size(), 1u);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("'Lost'"), std::string::npos);
  EXPECT_NE(errors_[0].find("RetreatToComp.nextPoints is empty"), std::string::npos);
}

}  // namespace
