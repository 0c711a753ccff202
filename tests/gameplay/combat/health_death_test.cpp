/*
 * Steps hand-built entities through the health, death and corpse systems and checks the components
 * and bus events that are left behind. Apart from the progress check, which calls a plain
 * function, a test adds components to objects from Linked, names its systems in Start and moves
 * time with Frame. Most steps are 0.25 s, which binary floating point holds exactly, so a limit
 * can be checked on the very frame it is reached. The systems take their tuning from config_,
 * which the tests fill in before Start.
 */
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "core/event_bus/bus_events.h"
#include "engine/ui/canvas.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/combat/death_systems.h"
#include "gameplay/combat/health_systems.h"
#include "gameplay/monster/ragdoll_components.h"

namespace {

using namespace tarnwell::core::ecs;
using health::HealthComp;
using health::health_bar::HpBarComp;
using health::health_bar::HpBarUpdateComp;

class HealthDeathTest : public tarnwell::testing::CombatFixture {};

TEST_F(HealthDeathTest, AHumanDiesAtZeroHealthOnceWithTheLastHitsDirection) {
  // This one setting is expected in two places below, the ragdoll's Time and the sleep's Time, so
  // both last 3 s.
  config_.DeadSleepTime = 3;
  config_.DeadImpulse = 7;
  const int dying = Linked({0, 0, 0}, "Dying");
  Add<common::HumanComp>(dying);
  // HealthComp takes the maximum first and the current health second. Exactly 0 is dead, while the
  // 0.001 given to the other person is still alive.
  Add<HealthComp>(dying) = {100, 0};
  Add<damage::LastDamageComp>(dying).Direction = {1, 0, 0};
  const int alive = Linked({0, 0, 0}, "Alive");
  Add<common::HumanComp>(alive);
  Add<HealthComp>(alive) = {100, 0.001f};
  Start<health::NpcHealthSystem, death::DieSystem>();
  Frame();
  EXPECT_TRUE(Has<death::DeadComp>(dying));
  EXPECT_FALSE(Has<death::DeadComp>(alive));
  const auto& knock = Get<rag_doll::ActiveRagDollComp>(dying);
  EXPECT_FLOAT_EQ(knock.Time, 3);
  EXPECT_FLOAT_EQ(knock.Impulse, 7);
  EXPECT_EQ(knock.Direction, glm::vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(Get<common::SleepComp>(dying).Time, 3);
  EXPECT_EQ(Events<events::KilledEvent>(), 1);
  Frame();
  EXPECT_EQ(Events<events::KilledEvent>(), 1);  // judged once
}

TEST_F(HealthDeathTest, RegenerationEndsAtMaximumAndBlocksCountDown) {
  // At 10 per second a 0.25 s frame gives 2.5: 95, 97.5, 100. The third frame checks that health
  // is held at the maximum instead of reaching 102.5.
  const int body = Linked({0, 0, 0});
  Add<HealthComp>(body) = {100, 95};
  Add<health::HealthRegenComp>(body).healthPerSecond = 10;
  const int blocked = Linked({0, 0, 0});
  Add<HealthComp>(blocked) = {100, 50};
  Add<health::HealthRegenComp>(blocked).healthPerSecond = 10;
  Add<health::BlockHealthRegenComp>(blocked).Time = 0.5f;
  Start<health::HealthRegenSystem>();
  const float expected[] = {97.5f, 100.0f, 100.0f};
  for (float e : expected) {
    Frame(0.25);
    EXPECT_FLOAT_EQ(Get<HealthComp>(body).Health, e);
  }
  EXPECT_FALSE(Get<health::HealthRegenComp>(body).regenerating);
  // Blocked for two frames; the block goes in the second and regeneration resumes in the third.
  EXPECT_FLOAT_EQ(Get<HealthComp>(blocked).Health, 52.5f);
}

TEST_F(HealthDeathTest, ATimedRestoreTicksFourTimesAndEndsWithItsLastTick) {
  const int body = Linked({0, 0, 0});
  Add<HealthComp>(body) = {100, 50};
  // The numbers amount to 10 health every 0.5 s for 2 s, so four ticks take 50 to 90. A tick lands
  // on every second frame, which is why the expected values come in pairs after the first.
  Add<health::HealthRestoreComp>(body) = {2, 0, 0.5f, 0, 10};
  Start<health::HealthRegenSystem>();
  const float expected[] = {50, 60, 60, 70, 70, 80, 80, 90};
  for (float e : expected) {
    // Checked before the frame runs, so the component must still be there when the eighth frame
    // starts and be gone once that frame has given the last tick.
    EXPECT_TRUE(Has<health::HealthRestoreComp>(body));
    Frame(0.25);
    EXPECT_FLOAT_EQ(Get<HealthComp>(body).Health, e);
  }
  EXPECT_FALSE(Has<health::HealthRestoreComp>(body));
}

TEST_F(HealthDeathTest, ABarShowsForItsTimeFadesOverASecondAndHidesOnDeath) {
  const int body = Linked({0, 0, 0});
  Add<HealthComp>(body) = {100, 40};
  auto barObject = engine::scene::GameObject::Create(scene_, "Bar");
  auto group = barObject->AddComponent<engine::ui::CanvasGroup>();
  Add<HpBarComp>(body) = {barObject, {}, group, {}, 2.0f};
  Add<health::health_bar::RefreshHpBarRequest>(body);
  Start<health::HpBarSystem>();
  // 0.25 s frames: full for 7, the fade begins in the frame the show time is reached.
  for (int i = 0; i < 7; ++i) {
    Frame(0.25);
    EXPECT_TRUE(barObject->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f) << i;
  }
  // The eighth frame reaches 2 s and already takes a quarter off the alpha. Three more frames
  // bring it to 0, and only then is the object switched off and the update component removed.
  Frame(0.25);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.75f);
  for (int i = 0; i < 3; ++i) Frame(0.25);
  EXPECT_FALSE(barObject->ActiveSelf());
  EXPECT_FALSE(Has<HpBarUpdateComp>(body));

  // On a dead body a refresh does not buy another 2 s: the first frame only sets Hide, and the
  // second is already fading, after 0.5 s in all.
  Add<health::health_bar::RefreshHpBarRequest>(body);
  Add<death::DeadComp>(body);
  Frame(0.25);
  EXPECT_TRUE(Get<HpBarUpdateComp>(body).Hide);
  Frame(0.25);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.75f);
}

TEST_F(HealthDeathTest, BarProgressIsFiniteForEveryMaximum) {
  // A maximum of zero or less gives 0 instead of a division. Negative health is not clamped: -10
  // of 100 gives -0.1.
  const std::pair<HealthComp, float> cases[] = {
      {{100, 25}, 0.25f}, {{0, 10}, 0.0f}, {{-5, 10}, 0.0f}, {{100, -10}, -0.1f}};
  for (const auto& [health, progress] : cases) {
    EXPECT_FLOAT_EQ(health::HpBarSystem::Progress(health), progress);
  }
}

TEST_F(HealthDeathTest, ThePlayersDeathEndsTheAttemptWithItsEarnings) {
  const int playerBody = Linked({0, 0, 0}, "Player");
  Add<player::PlayerComp>(playerBody);
  // Health that has gone past zero counts as dead just like exactly zero.
  Add<HealthComp>(playerBody) = {100, -3};
  Start<health::PlayerHealthSystem, death::DieSystem, death::CorpseSystem>();
  Frame();
  const auto& over = bus_.GetEventBodySingleton<events::GameOverEvent>();
  EXPECT_FALSE(over.IsWin);
  EXPECT_EQ(over.Reward, 0);  // no items service: nothing earned
  EXPECT_TRUE(Has<death::DeadComp>(playerBody));
  EXPECT_TRUE(bus_.HasEventSingleton<events::PlayerDeadEvent>());
  // The dead event lasts a single frame. CorpseSystem runs in both frames and still must not mark
  // the player as a corpse, unlike other people.
  Frame();
  EXPECT_FALSE(bus_.HasEventSingleton<events::PlayerDeadEvent>());
  EXPECT_FALSE(Has<death::CorpseComp>(playerBody));
}

TEST_F(HealthDeathTest, ADeadPersonIsRemovedAfterTenSeconds) {
  config_.NpcCorpseDelayTime = 10;
  const int corpse = Linked({0, 0, 0}, "Corpse");
  Add<common::HumanComp>(corpse);
  Add<death::DeadComp>(corpse);
  Start<death::CorpseSystem>();
  // 39 frames make 9.75 s, just short of the limit; the 40th makes exactly 10 s.
  for (int i = 0; i < 39; ++i) Frame(0.25);
  EXPECT_FALSE(Has<common::DestroyComp>(corpse));
  Frame(0.25);
  EXPECT_TRUE(Has<common::DestroyComp>(corpse));
}

TEST_F(HealthDeathTest, TheUnderworldSparesWhatClimbsBackAndKillsWhatStays) {
  struct Case {
    const char* name;
    float depth;
    int frames;  // of 0.25 s below, then back to -4
    float health;
  };
  const Case cases[] = {
      {"back in time", -6, 7, 100},
      {"stayed below for the grace time", -6, 9, 0},
  };
  Start<death::UnderworldDeathSystem>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int person = Linked({0, c.depth, 0}, "Person");
    Add<common::HumanComp>(person);
    Add<HealthComp>(person) = {100, 100};
    for (int i = 0; i < c.frames; ++i) Frame(0.25);
    TransformOf(person).SetPosition({0, -4, 0});
    Frame(0.25);
    EXPECT_FLOAT_EQ(Get<HealthComp>(person).Health, c.health);
    EXPECT_FALSE(Has<death::UndergroundDeathTimerComp>(person));
    if (c.health == 0) {
      EXPECT_EQ(Get<damage::LastDamageComp>(person).Reason, damage::EDamageReasonType::World);
      EXPECT_FLOAT_EQ(Get<damage::LastDamageComp>(person).Damage, 100);
    }
  }
  // Neither of these is a HumanComp person. The crate is marked for destruction, while the player
  // keeps all health and gets a respawn request instead.
  const int crate = Linked({0, -51, 0}, "Crate");
  Add<HealthComp>(crate) = {10, 10};
  const int playerBody = Linked({0, -51, 0}, "Player");
  Add<player::PlayerComp>(playerBody);
  Add<HealthComp>(playerBody) = {10, 10};
  for (int i = 0; i < 10; ++i) Frame(0.25);
  EXPECT_TRUE(Has<common::DestroyComp>(crate));
  EXPECT_FALSE(Has<common::DestroyComp>(playerBody));
  EXPECT_FLOAT_EQ(Get<HealthComp>(playerBody).Health, 10);
  EXPECT_EQ(Get<player::RespawnPlayerComp>(playerBody).RespawnType, player::RespawnType::Resurrect);
  EXPECT_FLOAT_EQ(Get<player::RespawnPlayerComp>(playerBody).Delay, 2);
}

}  // namespace
