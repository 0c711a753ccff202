/*
 * Checks when an entity with a trigger radius enters and leaves battle mode. The system scans
 * humans around the trigger's owner, adds or refreshes BattleModeComp with a countdown, and
 * removes it when the time runs out. For players it also reports the change on the bus. Events
 * stay on the bus until a test destroys them, so tests clear them between steps.
 */
#include "gameplay/combat/battle_mode_system.h"

#include <gtest/gtest.h>

#include "../ecs_scene_fixture.h"
#include "core/event_bus/bus_events.h"
#include "core/mono_links/mono_entity.h"

namespace {

using namespace tarnwell::core::ecs;
using battle::BattleModeComp;
using battle::BattleModeTriggerComp;
using shoot::Fraction;

class BattleModeSystemTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void Start() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<battle::BattleModeSystem>().Inject(&bus_, &scene_.GetTime());
    systems_->Init();
  }
  // An owner with a trigger of `radius` around it; its entity component names its entity.
  int Owner(bool isPlayer, float radius) {
    const int owner = NewObjectEntity({0, 0, 0}, "Owner");
    auto mono =
        Get<common::GameObjectComp>(owner).GameObject->AddComponent<mono_links::MonoEntity>();
    mono->Make(ecs_, owner);
    if (isPlayer) Add<player::PlayerComp>(owner);
    // The trigger knows its owner through this component, so Make must have bound it to the entity
    // before the first frame.
    Add<BattleModeTriggerComp>(owner) = {mono, radius};
    return owner;
  }
  int Human(const glm::vec3& at, Fraction fraction) {
    const int human = NewObjectEntity(at, "Human");
    Add<common::HumanComp>(human);
    Add<shoot::FractionComp>(human).fraction = fraction;
    return human;
  }
  bool In() { return bus_.HasEventSingleton<events::InBattleModeEvent>(); }
  bool Out() { return bus_.HasEventSingleton<events::OutBattleModeEvent>(); }
};

TEST_F(BattleModeSystemTest, FirstHumanInRangeOnTheGroundPlaneDecides) {
  struct Case {
    const char* name;
    glm::vec3 first;
    Fraction firstFraction;
    bool expectBattle;
  };
  // The radius is 5 on the ground plane: (3, 50, 4) lies at exactly 5 and counts, while (3.1, 0,
  // 4) gives 25.61 against 25 and does not.
  const Case cases[] = {
      {"enemy in range, high above", {3, 50, 4}, Fraction::Enemies, true},
      {"police in range ends the scan", {3, 0, 4}, Fraction::Police, false},
      {"enemy just outside", {3.1f, 0, 4}, Fraction::Enemies, false},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int owner = Owner(true, 5);
    const int first = Human(c.first, c.firstFraction);
    const int second = Human({1, 0, 0}, Fraction::Enemies);  // after the first in filter order
    Frame();
    // An enemy behind a first human of another side is never looked at; one behind a human
    // out of range is.
    const bool expected = c.expectBattle || c.first.x > 3.0f;
    EXPECT_EQ(Has<BattleModeComp>(owner), expected);
    EXPECT_EQ(In(), expected);
    // The event would outlast the case and make In() true for the next one.
    bus_.DestroyEventSingleton<events::InBattleModeEvent>();
    // Leftover humans would come into the next case's scan, which depends on which human is met
    // first.
    for (int e : {owner, first, second}) ecs_.DelEntity(e);
  }
}

TEST_F(BattleModeSystemTest, TimesOutAfterTheEnemyLeavesAndOnlyPlayersRaiseEvents) {
  const int player = Owner(true, 5);
  const int npc = Owner(false, 5);
  const int enemy = Human({1, 0, 1}, Fraction::Enemies);
  Start();
  Frame(0.25);
  EXPECT_TRUE(Has<BattleModeComp>(player));
  EXPECT_TRUE(Has<BattleModeComp>(npc));
  EXPECT_FLOAT_EQ(Get<BattleModeComp>(player).timeToReset, 0.75f);  // 1 s, less this frame
  TransformOf(enemy).SetPosition({40, 0, 0});
  // With the entry event gone, the later check on In() shows that it was not raised again.
  bus_.DestroyEventSingleton<events::InBattleModeEvent>();
  // The countdown goes from 0.75 to 0.5 and 0.25 in these two frames and reaches 0 in the third,
  // which ends the mode.
  Frame(0.25);
  Frame(0.25);
  EXPECT_TRUE(Has<BattleModeComp>(player));
  Frame(0.25);
  EXPECT_FALSE(Has<BattleModeComp>(player));
  EXPECT_FALSE(Has<BattleModeComp>(npc));
  EXPECT_TRUE(Out());
  EXPECT_FALSE(In());
}

TEST_F(BattleModeSystemTest, AlwaysOnStaysUntilDeactivatedForPlayers) {
  const int player = ecs_.NewEntity();
  Add<player::PlayerComp>(player);
  // The time is already 0, so the flag alone keeps the mode on through the 5 s of frames below.
  Add<BattleModeComp>(player) = {true, 0};
  const int npc = ecs_.NewEntity();
  Add<BattleModeComp>(npc) = {true, 0};
  Start();
  for (int i = 0; i < 20; ++i) Frame(0.25);
  EXPECT_TRUE(Has<BattleModeComp>(player));
  EXPECT_FALSE(Out());
  bus_.NewEventSingleton<events::DeactivateBattleModeEvent>();
  Frame();
  EXPECT_FALSE(Has<BattleModeComp>(player));
  // The deactivation event reaches players only; the NPC keeps its mode.
  EXPECT_TRUE(Has<BattleModeComp>(npc));
  EXPECT_TRUE(Out());
}

TEST_F(BattleModeSystemTest, ATriggerWhoseOwnerIsGoneIsSkipped) {
  const int owner = Owner(true, 5);
  Human({1, 0, 1}, Fraction::Enemies);
  // The entity and its trigger remain, and the enemy is well inside the radius, so the missing
  // GameObjectComp is the one reason for no battle mode.
  ecs_.GetPool<common::GameObjectComp>().Del(owner);
  Start();
  Frame();
  EXPECT_FALSE(Has<BattleModeComp>(owner));
}

}  // namespace
