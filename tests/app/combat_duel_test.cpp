/*
 * Stages a gunfight between two officers loaded from the game's own prefab and follows it from
 * first sight to the removal of the corpse. The fixture builds the world, the ECS, the services
 * and a runner holding only the picked systems, then turns the officers against each other through
 * their components. The entity ids are looked up only after one frame has run with the runner in
 * place, so every component edit comes after that frame. The test steps frame by frame, notes when
 * detection, aim, hit and death first happen, and compares the order and spacing of those marks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "core/common/common_components.h"
#include "core/common/prefab_factory.h"
#include "core/config/game_config.h"
#include "core/config/gun_config.h"
#include "core/config/scene_config.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "core/mono_links/collider_mono_entity.h"
#include "core/runner/ecs_systems_runner.h"
#include "core/runner/runner_entries.h"
#include "engine/ui/selectable.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/combat/attack_systems.h"
#include "gameplay/combat/damage_system.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/gun_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/items/items_service.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/monster/ragdoll_components.h"
#include "telemetry/game_analytics/analytics_tracker.h"
#include "tests/app/template_world.h"

namespace tarnwell::app {
namespace {

namespace ce = core::ecs;
using engine::scene::GameObject;
using engine::scene::Ref;

// The level runner's combat, spawn, ragdoll and destroy systems, in the runner's own order. The
// event clean-up is left out so that the test reads the frame's events afterwards.
const std::set<std::string_view> kDuelSystems = {
    "LoadGunSystem",
    "HpBarSystem",
    "NpcHealthSystem",
    "HealthRegenSystem",
    "AttackTargetDetectSystem",
    "AttackTargetSelectSystem",
    "AttackTargetLeaveSystem",
    "AimSystem",
    "AttackSystem",
    "OneFrame<CanAttackComp>",
    "CorpseSystem",
    "SpawnSystem",
    "RagDollSystem",
    "SleepSystem",
    "GunDelaySystem",
    "AddForceSystem",
    "LifetimeSystem",
    "DieSystem",
    "DeadSystem",
    "AnimationControllerSystem",
    "OneFrame<AttackComp>",
    "ActivateRagDollSystem",
    "DamageSystem",
    "ImpactSystem",
    "DestroyOnDeleteSystem",
    "DestroySystem",
    "OneFrame<OnTriggerEnterEvent>",
    "OneFrame<OnTriggerExitEvent>",
    "OneFrame<OnCollisionEnterEvent>",
    "OneFrame<OnCollisionStayEvent>",
    "OneFrame<OnCollisionExitEvent>",
    "OneFrame<OnTriggerStayEvent>",
};

// The result keeps the order of the input, because the copy walks it front to back; the set
// decides membership only, so its alphabetical order has no influence on the run order. A set name
// that matches no entry in the given list is passed over silently.
std::vector<ce::RunnerEntry> Picked(const std::vector<ce::RunnerEntry>& all) {
  std::vector<ce::RunnerEntry> picked;
  std::copy_if(all.begin(), all.end(), std::back_inserter(picked),
               [](const ce::RunnerEntry& e) { return kDuelSystems.contains(e.Name); });
  return picked;
}

// Two shipped police officers of hostile sides face each other on flat ground, with the level
// runner's systems on real physics: their detection spheres, bullets and contacts are the game's.
class CombatDuel : public TemplateWorld {
 protected:
  void SetUp() override {
    MakeWorld();
    MakeEcs();
    using core::ServiceLocator;
    config_ = std::make_shared<core::configs::GameConfig>(
        core::configs::LoadGameConfig(world_->GetResources()));
    ServiceLocator::Reg(config_);
    bus_ = std::make_shared<core::EventBus>(8, 8);
    ServiceLocator::Reg(bus_);
    // These four registrations carry a typed null pointer: the duel runs without a player,
    // analytics, items or a camera rig behind them.
    ServiceLocator::Reg(std::shared_ptr<player::PlayerService>());
    ServiceLocator::Reg(std::shared_ptr<analytics::AnalyticsTracker>());
    ServiceLocator::Reg(std::shared_ptr<core::items::ItemsService>());
    ServiceLocator::Reg(std::shared_ptr<camera::CameraRig>());
    auto services = GameObject::Create(*world_, "SceneConfig");
    auto factory = services->AddComponent<ce::common::PrefabFactory>();
    // The factory gets its ECS world before the scene config that carries it is registered.
    factory->SetWorld(ecs_.get());
    auto sceneConfig = services->AddComponent<core::configs::SceneConfig>();
    sceneConfig->PrefabFactory = factory;
    ServiceLocator::Reg(sceneConfig);
    AddGround(60);

    auto officer = world_->GetResources().Load<GameObject>("Prefabs/Police/PoliceOfficer");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing below runs on a
    // missing prefab.
    ASSERT_TRUE(officer);
    shooter_ = world_->Instantiate(*officer);
    victim_ = world_->Instantiate(*officer);
    // 1.5708 radians is a quarter turn about the vertical, which takes +z to +x, towards the
    // victim 6 units away. The victim gets the opposite turn, which takes +z to -x.
    shooter_->GetTransform().SetPositionAndRotation({0, 0, 0},
                                                    glm::angleAxis(1.5708f, glm::vec3(0, 1, 0)));
    victim_->GetTransform().SetPositionAndRotation({6, 0, 0},
                                                   glm::angleAxis(-1.5708f, glm::vec3(0, 1, 0)));
    auto runner = GameObject::Create(*world_, "Runner")->AddComponent<ce::EcsSystemsRunner>();
    runner->SetEntries(Picked(ce::UpdateGroupEntries()), Picked(ce::PhysicsGroupEntries()));
    runner_ = runner;
    // This frame has to come before the lookups below: the start of the runner is asserted right
    // after it, and EntityOf is first asked for the officers then.
    Frames(1);
    ASSERT_TRUE(runner_->IsStarted());
    shooterEntity_ = EntityOf(*shooter_);
    victimEntity_ = EntityOf(*victim_);
    ASSERT_GE(shooterEntity_, 0);
    ASSERT_GE(victimEntity_, 0);
    // The victim changes sides; each now fights the other's, and the victim is nearly spent.
    ecs_->GetPool<ce::shoot::FractionComp>().Get(victimEntity_).fraction =
        ce::shoot::Fraction::OrangeGang;
    Gun(shooterEntity_).autoAttackFractions = std::set{ce::shoot::Fraction::OrangeGang};
    Gun(victimEntity_).autoAttackFractions = std::set{ce::shoot::Fraction::Police};
    // Low enough for the fight to end within the test's 300 frames, while the test still expects
    // at least two shots and two applied damages. The hit check in the test compares against this
    // same 12, so change both together.
    ecs_->GetPool<ce::health::HealthComp>().Get(victimEntity_).Health = 12;
  }

  // Both officers come from one prefab, so they are told apart by the address of their game
  // object. Gives -1 when no gun holder matches, which SetUp asserts against.
  int EntityOf(const GameObject& go) {
    for (int e : ecs_->Filter<engine::ecs::Inc<ce::shoot::GunHolderComp>>()) {
      if (ecs_->GetPool<ce::common::GameObjectComp>().Get(e).GameObject.Get() == &go) return e;
    }
    return -1;
  }
  ce::shoot::GunHolderComp& Gun(int e) { return ecs_->GetPool<ce::shoot::GunHolderComp>().Get(e); }
  // The alive check comes first and short-circuits, so the pool is not asked about an entity that
  // is already gone.
  template <class T>
  bool Has(int e) {
    return ecs_->IsEntityAlive(e) && ecs_->GetPool<T>().Has(e);
  }
  // An entity without gun state reads as 0, that is, gun down; the test takes 1 or more as fully
  // raised.
  float Aim(int e) {
    return Has<ce::guns::GunStateComp>(e) ? ecs_->GetPool<ce::guns::GunStateComp>().Get(e).Value
                                          : 0.0f;
  }
  // Both the flag and the id must agree: an id left in the component while HasTarget is false does
  // not count as a target.
  bool Targets(int holder, int target) {
    if (!Has<ce::shoot::AttackTargetsComp>(holder)) return false;
    const auto& t = ecs_->GetPool<ce::shoot::AttackTargetsComp>().Get(holder);
    return t.HasTarget && t.Entity == target;
  }
  float Health(int e) { return ecs_->GetPool<ce::health::HealthComp>().Get(e).Health; }
  // The bar's value slider over the victim's head.
  float BarValue() {
    for (const auto& slider : victim_->GetComponentsInChildren<engine::ui::Slider>(true)) {
      if (slider->GetGameObject().Name() == "Health") return slider->Value();
    }
    // NaN is near to no number, so a missing bar fails the comparison in the test.
    return NAN;
  }
  // Searches the update group alone, by dynamic type, and gives null when nothing matches. The
  // pointer is borrowed; the runner's list keeps the ownership.
  template <class S>
  const S* System() {
    for (const auto& system : runner_->UpdateSystems()->GetAllSystems()) {
      if (const auto* s = dynamic_cast<const S*>(system.get())) return s;
    }
    return nullptr;
  }

  std::shared_ptr<core::configs::GameConfig> config_;
  std::shared_ptr<core::EventBus> bus_;
  Ref<ce::EcsSystemsRunner> runner_;
  // The removal checks at the end depend on these handles turning false once their object is
  // destroyed.
  Ref<GameObject> shooter_, victim_;
  int shooterEntity_ = -1, victimEntity_ = -1;
};

TEST_F(CombatDuel, TheyFindEachOtherRaiseShootAndOneDiesAndIsRemoved) {
  const float upTime = Gun(shooterEntity_).gunConfig->upTime;
  // Read before the fight, because death moves the body to the dead layer and the kept original is
  // compared with this value.
  const int victimLayer = victim_->Layer();
  int seen = -1, raised = -1, hit = -1, died = -1;
  // At most 300 frames, five seconds at 60 a second. Each mark is written once, while it is still
  // -1, so it holds the first frame of its event; a fight without a death leaves died at -1 and
  // fails below.
  for (int frame = 0; frame < 5 * 60 && died < 0; ++frame) {
    Frames(1);
    if (seen < 0 && Targets(shooterEntity_, victimEntity_)) seen = frame;
    if (raised < 0 && Aim(shooterEntity_) >= 1.0f) raised = frame;
    // The bar is refreshed in the frame after the hit.
    if (hit >= 0 && frame == hit + 1) {
      // With 7 health left the slider must read 0.07. The check is skipped if the first hit
      // already kills, since the loop then ends in that frame.
      EXPECT_NEAR(BarValue(), Health(victimEntity_) / 100.0f, 1e-5f) << "the bar shows the hit";
    }
    if (hit < 0 && Health(victimEntity_) < 12) hit = frame;
    if (Has<ce::death::DeadComp>(victimEntity_)) died = frame;
  }
  ASSERT_GE(seen, 0) << "the detection sphere found the enemy";
  EXPECT_TRUE(Targets(victimEntity_, shooterEntity_)) << "both sides fight";
  ASSERT_GE(raised, seen);
  // Frames are turned into seconds with two frames of slack: an upTime of 0.5 would mean about 30
  // frames, give or take 2.
  EXPECT_NEAR((raised - seen) / 60.0f, upTime, 2.0f / 60.0f) << "the gun rises over upTime";
  ASSERT_GE(hit, raised) << "a bullet hit";
  ASSERT_GE(died, hit);
  EXPECT_LE(Health(victimEntity_), 0.0f);
  const auto* attack = System<ce::shoot::AttackSystem>();
  const auto* damage = System<ce::damage::DamageSystem>();
  ASSERT_TRUE(attack && damage);
  EXPECT_GE(attack->Shots(), 2);
  EXPECT_GE(damage->Applied(), 2);
  EXPECT_GT(Health(shooterEntity_), 0.0f);

  // The leave pass drops the dead from the list the selection picked from that frame.
  Frames(2);
  // Death: a physical ragdoll on the dead layer, the original layer kept, one killed event.
  ASSERT_TRUE(Has<ce::rag_doll::ActiveRagDollComp>(victimEntity_));
  EXPECT_TRUE(ecs_->GetPool<ce::rag_doll::ActiveRagDollComp>().Get(victimEntity_).Activated);
  EXPECT_EQ(victim_->Layer(), config_->DeadLayer);
  const auto collider = victim_->GetComponent<ce::mono_links::ColliderMonoEntity>();
  ASSERT_TRUE(collider);
  EXPECT_EQ(collider->OriginalLayer, victimLayer);
  engine::ecs::EcsPool<core::ecs::events::KilledEvent>* killed = nullptr;
  std::vector<int> killedIds;
  // The call fills in the pool pointer before the loop body first uses it. Comparing the whole
  // list makes a second killed event fail as well as a missing one.
  for (int e : bus_->GetEventBodies(killed)) killedIds.push_back(killed->Get(e).EntityId);
  EXPECT_EQ(killedIds, std::vector<int>{victimEntity_});
  EXPECT_FALSE(Targets(shooterEntity_, victimEntity_)) << "the dead are no target";

  // The corpse goes after its delay.
  Frames(static_cast<int>(config_->NpcCorpseDelayTime * 60) - 8);
  // Two frames had passed since the death, so this point is about 6 frames short of the delay: for
  // a delay of 3 s, frame 174 of 180. The 12 frames that follow end about 6 past it.
  EXPECT_TRUE(victim_) << "the corpse lies until its delay is up";
  Frames(12);
  EXPECT_FALSE(victim_) << "the corpse is removed";
  // Either outcome passes: the entity is gone, or its id is alive but no longer has a game object.
  EXPECT_FALSE(ecs_->IsEntityAlive(victimEntity_) &&
               ecs_->GetPool<ce::common::GameObjectComp>().Has(victimEntity_));
  EXPECT_TRUE(shooter_);
}

}  // namespace
}  // namespace tarnwell::app
