/*
 * Drives the gun systems frame by frame over fixture entities and reads the outcome back from
 * components. Detection fills a holder's AttackTargetsComp, selection marks one entry, aiming
 * raises the weapon and grants CanAttackComp, and the attack system answers that with a bullet, a
 * delay and a panic command. Several tests start a single system and write by hand the components
 * that an earlier stage would have left. The gun config is shared by pointer, so a test can change
 * it after the holder has it.
 */
#include <gtest/gtest.h>

#include <map>

#include "combat_fixture.h"
#include "core/config/gun_config.h"
#include "engine/scene/animation_curve.h"
#include "gameplay/combat/attack_systems.h"
#include "gameplay/combat/attack_target_systems.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/combat/load_gun_system.h"

namespace {

using namespace tarnwell::core::ecs;
using shoot::AttackTargetsComp;
using shoot::GunHolderComp;
using tarnwell::core::configs::GunConfig;

// Damage minimum and maximum are equal, so a shot deals exactly 10 unless a test widens the range.
// With 0.5 s to raise or lower the weapon, a frame of 0.25 s moves it by half.
std::shared_ptr<GunConfig> Pistol() {
  auto config = std::make_shared<GunConfig>();
  config->rangeWeapon = true;
  config->attackRadius = 10;
  config->upTime = 0.5f;
  config->downTime = 0.5f;
  config->bulletDelay = 0.25f;
  config->bulletDamageMin = 10;
  config->bulletDamageMax = 10;
  return config;
}

class AttackTest : public tarnwell::testing::CombatFixture {
 protected:
  // The config may be null, as in the test that lets LoadGunSystem supply it. The clip and reserve
  // are not filled here, so a test that shoots without loading sets them itself.
  int Holder(std::shared_ptr<GunConfig> config, const glm::vec3& at = {0, 0, 0}) {
    const int holder = Linked(at, "Holder");
    auto& gun = Add<GunHolderComp>(holder);
    gun.gunConfig = std::move(config);
    return holder;
  }
  int Target(const glm::vec3& at, int priority) {
    const int target = Linked(at, "Target");
    Add<shoot::AttackableComp>(target);
    Add<shoot::AttackPriorityComp>(target).priority = priority;
    return target;
  }
};

TEST_F(AttackTest, ClipAndReserveDecideTheShots) {
  struct Case {
    int clip, ammo, attempts, shots, inAmmoAfter;
  };
  // Clip 3 with reserve 4: 3 shots, reload 3, 3 shots, reload 1, 1 shot, then empty.
  // A reserve size of 0 is unlimited: reloads never stop and the count goes negative.
  const Case cases[] = {{3, 4, 12, 7, 0}, {3, 0, 12, 12, -12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ammo);
    // Shots are counted by their AddForceComp, so those of the previous case must go first.
    ClearAll<common::AddForceComp>();
    auto config = Pistol();
    config->gunClipSize = c.clip;
    config->gunAmmoSize = c.ammo;
    const int holder = Holder(config);
    auto& gun = Get<GunHolderComp>(holder);
    gun.inClip = c.clip;
    gun.inAmmo = c.ammo;
    Start<shoot::AttackSystem>();
    // Each pass offers one attack. Removing the delay and the reload afterwards takes time out of
    // the test, leaving clip and reserve as the limits.
    for (int i = 0; i < c.attempts; ++i) {
      Add<shoot::CanAttackComp>(holder);
      Frame();
      ecs_.GetPool<shoot::CanAttackComp>().Del(holder);
      if (Has<shoot::GunDelayComp>(holder)) ecs_.GetPool<shoot::GunDelayComp>().Del(holder);
      if (Has<shoot::GunReloadComp>(holder)) ecs_.GetPool<shoot::GunReloadComp>().Del(holder);
    }
    EXPECT_EQ(Count<common::AddForceComp>(), c.shots);
    // In the unlimited case, twelve shots empty a clip of 3 four times, and four reloads of 3 take
    // the count from 0 to -12. The fourth reload therefore starts with the twelfth shot, and a
    // reload does not use up an attempt.
    EXPECT_EQ(Get<GunHolderComp>(holder).inAmmo, c.inAmmoAfter);
    TearDown();
  }
}

TEST_F(AttackTest, ABulletCarriesItsDamageAndShooterAndEveryAttackCausesPanic) {
  auto config = Pistol();
  config->bulletImpulse = 20;
  config->bulletLifetime = 3;
  config_.PlayerConfig.ActRadius = 12;
  const int holder = Holder(config, {1, 0, 2});
  Get<GunHolderComp>(holder).inClip = 5;
  Add<shoot::CanAttackComp>(holder);
  Start<shoot::AttackSystem>();
  Frame();
  // Starting at -1 lets the assertion below stop the test before a missing entity is used as an
  // index into the pools.
  int bullet = -1;
  for (int e : ecs_.Filter<engine::ecs::Inc<damage::DamageComp>>()) bullet = e;
  ASSERT_GE(bullet, 0);
  EXPECT_FLOAT_EQ(Get<damage::DamageComp>(bullet).damage, 10);
  EXPECT_TRUE(Get<damage::DamageComp>(bullet).removeOnDamage);
  EXPECT_EQ(Get<damage::DamageComp>(bullet).dealerEntity, ecs_.PackEntity(holder));
  EXPECT_FLOAT_EQ(Get<lifetime::LifetimeComp>(bullet).lifetime, 3);
  int spawn = -1;
  for (int e : ecs_.Filter<engine::ecs::Inc<common::SpawnPrefabComp>>()) spawn = e;
  ASSERT_GE(spawn, 0);
  // The spawn request names the bullet's entity and asks for its reuse, which ties the object to
  // be spawned to the entity that already holds the damage record.
  EXPECT_EQ(Get<common::SpawnPrefabComp>(spawn).Entity, bullet);
  EXPECT_TRUE(Get<common::SpawnPrefabComp>(spawn).ReuseEntity);
  // This is the full bulletDelay from Pistol; the frame that fires does not count it down.
  EXPECT_FLOAT_EQ(Get<shoot::GunDelayComp>(holder).Time, 0.25f);
  EXPECT_TRUE(Has<shoot::AttackComp>(holder));
  EXPECT_EQ(Count<movement::PanicCommandComp>(), 1);
  EXPECT_EQ(Get<GunHolderComp>(holder).inClip, 4);
}

TEST_F(AttackTest, RandomDamageStaysInItsRangeAndWeighsByTheCurve) {
  // The fixed seed makes the draws the same on each run, so the tolerance below cannot fail by
  // chance now and then.
  engine::scene::Random random(7);
  GunConfig config;
  // The weight is the same over the whole span, so each whole number from minimum to maximum is
  // equally likely.
  const auto flat = engine::scene::AnimationCurve::Constant(-0.7f, 0.7f, 1.0f);
  config.bulletDamageMin = config.bulletDamageMax = 10;
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(shoot::AttackSystem::RandomDamage(config, flat, random), 10);
  config.bulletDamageMin = 5;
  config.bulletDamageMax = 3;  // an empty range gives its maximum
  EXPECT_EQ(shoot::AttackSystem::RandomDamage(config, flat, random), 3);
  config.bulletDamageMin = 1;
  config.bulletDamageMax = 4;
  std::map<int, int> seen;
  // With four equally likely values, 4000 draws give about 1000 of each. The standard deviation is
  // about 27, so a margin of 150 is wide for chance but still catches a value, such as an end of
  // the range, that gets half its share.
  for (int i = 0; i < 4000; ++i) ++seen[shoot::AttackSystem::RandomDamage(config, flat, random)];
  ASSERT_EQ(seen.size(), 4u);
  for (const auto& [value, times] : seen) EXPECT_NEAR(times, 1000, 150) << value;
  // All weight on the top of the range.
  const auto rising = engine::scene::AnimationCurve::Linear(0.69f, 0.0f, 0.7f, 1.0f);
  // The curve gains weight only between 0.69 and 0.7, a sliver of a span 1.4 wide, so the draw has
  // to land on the maximum of 4.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(shoot::AttackSystem::RandomDamage(config, rising, random), 4);
}

TEST_F(AttackTest, TheWeaponRisesOverUpTimeAndFallsWhenTheTargetIsGone) {
  auto config = Pistol();
  const int holder = Holder(config);
  Add<battle::BattleModeComp>(holder);
  Add<shoot::AutoShootComp>(holder);
  const int target = Target({3, 0, 0}, 0);
  // Selection is not started here, so the list, the chosen entity and the HasTarget flag are
  // written by hand.
  Add<AttackTargetsComp>(holder) = {{target}, target, true};
  Start<shoot::AimSystem>();
  // 0.25 s of an upTime of 0.5 s raises the weapon to 0.5. Firing is allowed only after the second
  // such frame brings it to 1.
  Frame(0.25);
  EXPECT_FLOAT_EQ(Get<guns::GunStateComp>(holder).Value, 0.5f);
  EXPECT_FALSE(Has<shoot::CanAttackComp>(holder));
  Frame(0.25);
  EXPECT_TRUE(Has<shoot::CanAttackComp>(holder));
  // Only the flag is cleared while the list and the entity stay, so HasTarget is what the aim
  // system must follow. The weapon then falls from 1 to 0.5.
  Get<AttackTargetsComp>(holder).HasTarget = false;
  Frame(0.25);
  EXPECT_FLOAT_EQ(Get<guns::GunStateComp>(holder).Value, 0.5f);
  config->downTime = 0;  // lowers at once
  Frame(0.25);
  EXPECT_FLOAT_EQ(Get<guns::GunStateComp>(holder).Value, 0.0f);
}

TEST_F(AttackTest, SelectionPicksTheFirstInRangeWithTheHighestPriority) {
  struct Case {
    const char* name;
    std::vector<std::pair<glm::vec3, int>> targets;  // position, priority
    int chosen;                                      // index, or -1 for none
  };
  // Pistol reaches 10 and height is not counted: (6, 50, 8) gives 36 + 64 = 100, exactly 10, while
  // (6, 0, 8.1) gives 101.61 and is outside. With equal priorities the list order decides, even if
  // a later target is nearer.
  const Case cases[] = {
      {"equal priorities: the first to arrive", {{{3, 0, 0}, 0}, {{2, 0, 0}, 0}}, 0},
      {"higher priority wins", {{{3, 0, 0}, 0}, {{2, 0, 0}, 2}}, 1},
      {"exactly at the firing range is in range", {{{6, 50, 8}, 0}}, 0},
      {"out of range", {{{6, 0, 8.1f}, 5}}, -1},
      {"a negative priority is never chosen", {{{1, 0, 0}, -1}}, -1},
  };
  Start<shoot::AttackTargetSelectSystem>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int holder = Holder(Pistol());
    AttackTargetsComp list;
    // The local list outlives the frame, because the expected index is turned back into an entity
    // id through it.
    for (const auto& [at, priority] : c.targets) list.Targets.push_back(Target(at, priority));
    Add<AttackTargetsComp>(holder) = list;
    Frame();
    const auto& result = Get<AttackTargetsComp>(holder);
    // HasTarget carries the answer. Entity is compared only when a choice is expected, so its
    // value without a target is left open.
    EXPECT_EQ(result.HasTarget, c.chosen >= 0);
    if (c.chosen >= 0) {
      EXPECT_EQ(result.Entity, list.Targets[static_cast<std::size_t>(c.chosen)]);
    }
  }
}

TEST_F(AttackTest, DetectionCollectsLiveCandidatesOfAttackedSidesAndSurvivesStaleIds) {
  const int holder = Holder(Pistol());
  Add<shoot::FractionComp>(holder).fraction = shoot::Fraction::Police;
  Add<shoot::AutoShootComp>(holder);
  Add<battle::BattleModeComp>(holder);
  // The same side is listed twice on purpose: autoAttackFractions must end up with one entry for
  // it.
  Get<GunHolderComp>(holder).alwaysAttack = {shoot::Fraction::BlackGang,
                                             shoot::Fraction::BlackGang};
  const int gangster = Target({2, 0, 0}, 0);
  Add<shoot::FractionComp>(gangster).fraction = shoot::Fraction::BlackGang;
  const int civilian = Target({2, 0, 0}, 0);
  Add<shoot::FractionComp>(civilian).fraction = shoot::Fraction::Undefined;
  const int dead = Target({2, 0, 0}, 0);
  Add<shoot::FractionComp>(dead).fraction = shoot::Fraction::BlackGang;
  Add<death::DeadComp>(dead);
  // All three candidates stand on one spot and touch the holder, so only side and death can tell
  // them apart.
  for (int t : {gangster, civilian, dead}) TriggerStay(holder, t);
  // The systems are added in the order in which the data flows: the sides to attack, the
  // candidates, then the choice. One frame is enough for the result.
  Start<guns::LoadGunSystem, shoot::AttackTargetDetectSystem, shoot::AttackTargetSelectSystem>();
  Frame();
  EXPECT_EQ(Get<GunHolderComp>(holder).autoAttackFractions->size(), 1u);
  EXPECT_EQ(Get<AttackTargetsComp>(holder).Targets, std::vector<int>{gangster});
  EXPECT_TRUE(Get<AttackTargetsComp>(holder).HasTarget);
  // The target is deleted and its id reused: the list holds a plain id, selection stays safe.
  ClearAll<physics::events::OnTriggerStayEvent>();
  Get<common::GameObjectComp>(gangster).GameObject->SetActive(false);
  ecs_.DelEntity(gangster);
  // The new entity has no components, so an id left in the list must not be taken for the gangster
  // that had it before.
  const int reused = ecs_.NewEntity();
  Frame();
  EXPECT_FALSE(Get<AttackTargetsComp>(holder).HasTarget);
  (void)reused;
}

TEST_F(AttackTest, AGunWhoseTemplateDoesNotLoadIsReportedAndTheHolderRefilled) {
  auto config = Pistol();
  config->title = "Pistol";
  config->gunPrefab = "Prefabs/Weapons/NoSuchGun";
  config->gunClipSize = 6;
  config->gunAmmoSize = 12;
  const int holder = Holder(nullptr);
  Add<guns::LoadGunComp>(holder).gunConfig = config;
  Start<guns::LoadGunSystem>();
  Frame();
  // The request is removed even though the template failed to load, so the load is not tried and
  // reported again each frame.
  EXPECT_FALSE(Has<guns::LoadGunComp>(holder));
  EXPECT_EQ(Get<GunHolderComp>(holder).inClip, 6);
  EXPECT_EQ(Get<GunHolderComp>(holder).inAmmo, 12);
  EXPECT_FALSE(Get<GunHolderComp>(holder).gunObject);
  ASSERT_FALSE(errors_.empty());
  EXPECT_NE(errors_.back().find("Gun configuration 'Pistol'"), std::string::npos);
  EXPECT_NE(errors_.back().find("Prefabs/Weapons/NoSuchGun"), std::string::npos);
  // No configuration: the default NPC gun.
  config_.DefaultNpcGunConfig.gunClipSize = 2;
  Add<guns::LoadGunComp>(holder);
  Frame();
  // Comparing addresses shows that the holder points at the game configuration's own gun and not
  // at a copy, so that configuration has to outlive the holder's use of it.
  EXPECT_EQ(Get<GunHolderComp>(holder).gunConfig.get(), &config_.DefaultNpcGunConfig);
  EXPECT_EQ(Get<GunHolderComp>(holder).inClip, 2);
}

}  // namespace
