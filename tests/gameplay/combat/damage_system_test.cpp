/*
 * Checks how a hit becomes lost health and what follows from it. A contact event or a
 * DealDamageSelfRequest lowers HealthComp, and the system records the cause, pushes the victim,
 * blocks its regeneration, asks for effects and raises a DamageEvent. DamageAgroSystem reads those
 * events and turns the police on the attacker for a while. Contacts and bus events are made by
 * hand and stay until a test clears them, so a test with several hits removes the old ones first.
 */
#include "gameplay/combat/damage_system.h"

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/damage_events.h"
#include "core/pooling/poolable_particles.h"
#include "core/pooling/pooling_system.h"
#include "engine/fx/particle_system.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/npc/panic_components.h"

namespace {

using namespace tarnwell::core::ecs;
using damage::DamageComp;
using damage::DamageEvent;
using damage::DealDamageSelfRequest;
using health::HealthComp;

class DamageSystemTest : public tarnwell::testing::CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    shooter_ = Linked({0, 0, 0}, "Shooter");
    config_.BlockHealthRegenTime = 3;
    config_.BulletImpactForce = 100;
  }
  // The dealer is stored as a packed reference to the current shooter_, so shooter_ must be set
  // before the call. Without BulletSpawnComp the same record stands for a melee weapon.
  int Bullet(float damage, bool spawnsOnHit = true) {
    const int bullet = Linked({0, 1, 0}, "Bullet");
    Add<DamageComp>(bullet) = {true, damage, ecs_.PackEntity(shooter_)};
    if (spawnsOnHit) Add<shoot::BulletSpawnComp>(bullet);
    return bullet;
  }
  int Victim(const glm::vec3& at, float health = 100) {
    const int victim = Linked(at, "Victim");
    Add<HealthComp>(victim) = {100, health};
    return victim;
  }
  int shooter_ = 0;
};

TEST_F(DamageSystemTest, ABulletHitsOnceDamagesAndPushesTheVictimAway) {
  const int victim = Victim({3, 0, 4});
  const int first = Bullet(10);
  const int second = Bullet(10);
  CollisionEnter(first, victim);
  CollisionEnter(second, victim);  // the same frame: ignored entirely
  Start<damage::DamageSystem>();
  Frame();
  EXPECT_FLOAT_EQ(Get<HealthComp>(victim).Health, 90);
  // No request is left on the victim, so the next frame cannot deal the same damage again.
  EXPECT_FALSE(Has<DealDamageSelfRequest>(victim));
  EXPECT_EQ(Events<DamageEvent>(), 1);
  const auto& last = Get<damage::LastDamageComp>(victim);
  EXPECT_EQ(last.Reason, damage::EDamageReasonType::Weapon);
  // The victim at (3, 0, 4) is 5 away on the ground, which gives the direction (0.6, 0, 0.8).
  // Times the impact force of 100, that is a push of 60 along x and none upwards, although the
  // bullet itself is at height 1.
  EXPECT_NEAR(last.Direction.x, 0.6f, 1e-5f);
  EXPECT_NEAR(last.Direction.z, 0.8f, 1e-5f);
  EXPECT_NEAR(Get<common::ImpactComp>(victim).Force.x, 60.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Get<common::ImpactComp>(victim).Force.y, 0.0f);
  EXPECT_FLOAT_EQ(Get<health::BlockHealthRegenComp>(victim).Time, 3.0f);
  EXPECT_TRUE(Has<common::DestroyComp>(first));
  // The ignored bullet is not used up either.
  EXPECT_FALSE(Has<common::DestroyComp>(second));
  EXPECT_EQ(Count<common::SpawnPrefabComp>(), 1);  // the first bullet's hit template
  EXPECT_TRUE(Has<vfx::DamageNumberSpawnComp>(victim));
  EXPECT_TRUE(Has<vfx::PlayDamageEffectComp>(victim));
}

TEST_F(DamageSystemTest, HitsThatDealNothing) {
  enum class Why { Self, InCar, ShooterDead };
  const std::pair<Why, const char*> cases[] = {{Why::Self, "the shooter hits itself"},
                                               {Why::InCar, "the victim sits in a car"},
                                               {Why::ShooterDead, "the shooter died first"}};
  // One system instance serves all the cases, so entities pile up and only the contact events are
  // cleared between them.
  Start<damage::DamageSystem>();
  for (const auto& [why, name] : cases) {
    SCOPED_TRACE(name);
    ClearAll<physics::events::OnCollisionEnterEvent>();
    // Each case needs a new shooter: one case gives it health and another deletes it.
    shooter_ = Linked({0, 0, 0}, "Shooter");
    int victim = Victim({1, 0, 0});
    const int bullet = Bullet(10);
    if (why == Why::Self) {
      victim = shooter_;
      Add<HealthComp>(victim) = {100, 100};
    }
    if (why == Why::InCar) Add<car::InCarComp>(victim);
    // Deleting the shooter after the bullet was made leaves the bullet with a reference that no
    // longer unpacks, which is the state under test.
    if (why == Why::ShooterDead) ecs_.DelEntity(shooter_);
    CollisionEnter(bullet, victim);
    Frame();
    EXPECT_FLOAT_EQ(Get<HealthComp>(victim).Health, 100);
    // A hit that deals nothing also leaves the bullet in flight.
    EXPECT_FALSE(Has<common::DestroyComp>(bullet));
    EXPECT_FALSE(Has<DealDamageSelfRequest>(victim));
  }
}

TEST_F(DamageSystemTest, AWallTakesBulletsButNotMelee) {
  const int wall = Linked({5, 0, 0}, "Wall");
  const int bullet = Bullet(10);
  // Both weapons are marked for removal on damage, so BulletSpawnComp is the only difference
  // between them. It decides whether a wall, which has no health, uses the weapon up and gets a
  // hit effect.
  const int sword = Bullet(10, false);
  CollisionEnter(bullet, wall);
  CollisionEnter(sword, wall);
  Start<damage::DamageSystem>();
  Frame();
  EXPECT_TRUE(Has<common::DestroyComp>(bullet));
  EXPECT_FALSE(Has<common::DestroyComp>(sword));
  EXPECT_EQ(Count<common::SpawnPrefabComp>(), 1);
}

// Hit effects come from their pool: once the first has ended, a second hit takes the same
// object again, bound to an entity of its own without the first one's records.
TEST_F(DamageSystemTest, ASecondHitReusesTheFirstHitsEffectOnAFreshEntity) {
  using tarnwell::pooling::PoolableParticles;
  // This is the template for the effect. It is inactive, so it does not play itself, and with
  // autoPushToPool off the effect goes back to the pool only when the test pushes it.
  auto hit = engine::scene::GameObject::Create(scene_, "Hit");
  hit->SetActive(false);
  hit->AddComponent<mono_links::MonoEntity>();
  hit->AddComponent<engine::fx::ParticleSystem>();
  hit->AddComponent<PoolableParticles>()->autoPushToPool = false;
  const int wall = Linked({5, 0, 0}, "Wall");
  Start<damage::DamageSystem>();
  // Finds the live effects by their pool component and leaves out the template, which has that
  // component too.
  auto effects = [&] {
    std::vector<std::pair<int, engine::scene::GameObject*>> found;
    for (int e : ecs_.Filter<engine::ecs::Inc<common::GameObjectComp>>()) {
      auto* go = Get<common::GameObjectComp>(e).GameObject.Get();
      if (go && go != hit.Get() && go->GetComponent<PoolableParticles>()) found.push_back({e, go});
    }
    return found;
  };
  // The old contact is removed so that the first bullet does not hit again. The bullet is moved
  // next to the wall to give the effect a position that can be recognised.
  auto shoot = [&] {
    ClearAll<physics::events::OnCollisionEnterEvent>();
    const int bullet = Bullet(10);
    Get<shoot::BulletSpawnComp>(bullet).prefab = hit;
    TransformOf(bullet).SetPosition({4.9f, 1, 0});
    CollisionEnter(bullet, wall);
    Frame();
  };
  shoot();
  // With a template set on the bullet, the effect is already there after the frame and no spawn
  // request remains, unlike for the bullets without one in the tests above.
  EXPECT_EQ(Count<common::SpawnPrefabComp>(), 0);
  const auto first = effects();
  ASSERT_EQ(first.size(), 1u);
  auto* object = first[0].second;
  EXPECT_TRUE(object->ActiveInHierarchy());
  EXPECT_NEAR(object->GetTransform().Position().x, 4.9f, 1e-5f);
  EXPECT_TRUE(object->GetComponent<engine::fx::ParticleSystem>()->IsPlaying());
  // Packed while the entity still lives: a bare id could be reused and would not show that the
  // first entity has gone.
  const auto old = ecs_.PackEntity(first[0].first);
  Add<HealthComp>(first[0].first);  // a record of its first use
  // Ends the first use by hand. The object is switched off and becomes available to the next hit.
  tarnwell::pooling::PoolingSystem::Push(object->GetComponent<PoolableParticles>().Get());
  ASSERT_FALSE(object->ActiveSelf());

  shoot();
  const auto second = effects();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].second, object) << "the pooled effect is taken again";
  EXPECT_TRUE(object->ActiveInHierarchy());
  int stale = -1;
  EXPECT_FALSE(old.Unpack(ecs_, stale)) << "the first use's entity is gone";
  EXPECT_FALSE(Has<HealthComp>(second[0].first));
  const auto mono = object->GetComponent<mono_links::MonoEntity>();
  // The object's own component must be bound again to the new entity, or contacts and lookups
  // through it would lead to the deleted one.
  EXPECT_TRUE(mono->Made());
  EXPECT_EQ(mono->Entity(), second[0].first);
}

TEST_F(DamageSystemTest, ThePlayersHealthEventCarriesTheHealthBeforeTheHit) {
  const int player = Victim({1, 0, 0}, 80);
  Add<player::PlayerComp>(player);
  CollisionEnter(Bullet(10), player);
  Start<damage::DamageSystem>();
  Frame();
  // The event holds 80 while the component already holds 70, so a listener that wants the new
  // health must read HealthComp.
  EXPECT_FLOAT_EQ(bus_.GetEventBodySingleton<events::HealthChangeEvent>().Health, 80);
  EXPECT_FLOAT_EQ(Get<HealthComp>(player).Health, 70);
}

TEST_F(DamageSystemTest, RequestsApplyWithoutClampAndRaiseEventsForLivingDealers) {
  const int bar = Victim({0, 0, 0}, 5);
  Add<health::health_bar::HpBarComp>(bar);
  // Requests need no contact or bullet. Taking 10 from 5 leaves -5, so code that reads Health must
  // accept values below zero.
  Add<DealDamageSelfRequest>(bar) = {10, ecs_.PackEntity(shooter_)};
  const int zero = Victim({0, 0, 0});
  Add<health::health_bar::HpBarComp>(zero);
  Add<DealDamageSelfRequest>(zero) = {0, ecs_.PackEntity(shooter_)};
  Start<damage::DamageSystem>();
  Frame();
  EXPECT_FLOAT_EQ(Get<HealthComp>(bar).Health, -5);
  EXPECT_TRUE(Has<health::health_bar::RefreshHpBarRequest>(bar));
  EXPECT_FLOAT_EQ(Get<HealthComp>(zero).Health, 100);
  EXPECT_FALSE(Has<health::health_bar::RefreshHpBarRequest>(zero));
  // The request for 0 damage raises an event as well, although it refreshes no health bar.
  EXPECT_EQ(Events<DamageEvent>(), 2);
}

TEST_F(DamageSystemTest, AgroTurnsThePoliceOnTheAttackerAndCalmsDownAfterFiveSeconds) {
  const int player = shooter_;
  Add<player::PlayerComp>(player);
  Add<shoot::FractionComp>(player).fraction = shoot::Fraction::Player;
  // The current set of sides starts empty, while the permanent set holds BlackGang. The second is
  // what the first must return to after the police calm down.
  auto police = [&] {
    const int p = Linked({2, 0, 0}, "Police");
    Add<shoot::FractionComp>(p).fraction = shoot::Fraction::Police;
    auto& gun = Add<shoot::GunHolderComp>(p);
    gun.autoAttackFractions.emplace();
    gun.alwaysAttackSet.emplace(std::initializer_list<shoot::Fraction>{shoot::Fraction::BlackGang});
    return p;
  };
  const int hit = police();
  const int other = police();
  const int civilian = Linked({3, 0, 0}, "Civilian");
  Add<shoot::FractionComp>(civilian).fraction = shoot::Fraction::Undefined;
  auto& first = bus_.NewEvent<DamageEvent>();
  first.dealerId = player;
  first.takerId = hit;
  auto& second = bus_.NewEvent<DamageEvent>();
  second.dealerId = player;
  second.takerId = civilian;
  config_.ResetAgroTime = 5;
  Start<damage::DamageAgroSystem>();
  Frame(0.25);
  // Left on the bus, the events would be handled again in each frame and could start the countdown
  // anew.
  bus_.DestroyEvents<DamageEvent>();
  // The officer who was not hit turns on the player too, but only the one who was hit starts to
  // follow.
  for (int p : {hit, other}) {
    EXPECT_TRUE(
        Get<shoot::GunHolderComp>(p).autoAttackFractions->contains(shoot::Fraction::Player));
  }
  EXPECT_EQ(Get<movement::AgentFollowComp>(hit).FollowDistance, 15);
  EXPECT_FLOAT_EQ(Get<movement::FollowTimerComp>(hit).Time, 3);
  EXPECT_FALSE(Has<movement::AgentFollowComp>(other));
  EXPECT_TRUE(Get<panic::AddPanicComp>(civilian).Forced);
  // With the first frame this makes 19 frames of 0.25 s, or 4.75 s of the 5 s, so the reset is
  // still pending. The twentieth frame completes it.
  for (int i = 0; i < 18; ++i) Frame(0.25);
  EXPECT_TRUE(Has<damage::ResetAgroComp>(hit));
  Frame(0.25);
  EXPECT_FALSE(Has<damage::ResetAgroComp>(hit));
  const auto& calm = *Get<shoot::GunHolderComp>(hit).autoAttackFractions;
  EXPECT_EQ(calm, (std::set<shoot::Fraction>{shoot::Fraction::BlackGang}));
}

}  // namespace
