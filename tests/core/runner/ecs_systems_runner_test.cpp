/*
 * Checks the order of the runner's system tables, then the runner's own behaviour with small
 * systems in place of the game's. The order test compares the real update and physics entries with
 * full reference lists, in which entries may still be absent. The other tests build a runner from
 * their own entries, tick the world and read a shared trace in which the systems note their calls.
 * That trace is reached through a global pointer, set only while a RunnerTest exists, because the
 * systems are created by entry functions and have no link to the fixture.
 */
#include "core/runner/ecs_systems_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/levels/level_entry_point.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/render/camera.h"
#include "tests/core/levels/level_world_fixture.h"
#include "tests/core/order_check.h"

namespace tarnwell::core::ecs {
namespace {

// The update group of a level, in the game's order: each entry joins at its place once the
// systems it names exist.
const std::vector<std::string> kFullUpdateOrder = {"CreatePlayerSystem",
                                                   "CheatsSystem",
                                                   "CopyTransformSystem",
                                                   "ChangeTransformSystem",
                                                   "LerpTransformSystem",
                                                   "InitializeTrafficSystem",
                                                   "LoadGunSystem",
                                                   "CarHealthSystem",
                                                   "CarFlipSystem",
                                                   "ExplosionSystem",
                                                   "PoliceCarSystem",
                                                   "PoliceManSystem",
                                                   "PoliceHelicopterSystem",
                                                   "HelicopterHealthSystem",
                                                   "ApplyCriticalHelicopterSystem",
                                                   "HpBarSystem",
                                                   "PlayerHealthSystem",
                                                   "NpcHealthSystem",
                                                   "HealthRegenSystem",
                                                   "ProcessPanicCommandsSystem",
                                                   "OneFrame<PanicActivatedComp>",
                                                   "PanicSystem",
                                                   "DistrictSystem",
                                                   "TrafficControlSystem",
                                                   "TimeSystem",
                                                   "UpdateNewItemsSystem",
                                                   "CameraDistanceSystem",
                                                   "RespawnPlayerSystem",
                                                   "ReadInputSystem",
                                                   "AiCarChaseSystem",
                                                   "CameraDirectionSystem",
                                                   "MoveInputSystem",
                                                   "CarControllerSystem",
                                                   "ManualAttackTargetDetectSystem",
                                                   "AttackTargetDetectSystem",
                                                   "AttackTargetSelectSystem",
                                                   "LookAtShootTargetSystem",
                                                   "AttackTargetLeaveSystem",
                                                   "AimSystem",
                                                   "AttackSystem",
                                                   "OneFrame<CanAttackComp>",
                                                   "RetreatSystem",
                                                   "CorpseSystem",
                                                   "SpawnNpcSystem",
                                                   "SpawnSystem",
                                                   "RagDollSystem",
                                                   "EmptyCarSystem",
                                                   "RemoveMeshCollidersSystem",
                                                   "SetPlayerCameraSystem",
                                                   "AgentMoveSystem",
                                                   "SleepSystem",
                                                   "GunDelaySystem",
                                                   "AddForceSystem",
                                                   "LifetimeSystem",
                                                   "DieSystem",
                                                   "DeadSystem",
                                                   "UnderworldDeathSystem",
                                                   "WorldObjectsStateSystem",
                                                   "PenetrationCollidersBakeSystem",
                                                   "PenetrationBodyBakeSystem",
                                                   "PenetrationPhysicsSystem",
                                                   "AnimationControllerSystem",
                                                   "WeaponVfxSystem",
                                                   "OneFrame<ManualAttackComp>",
                                                   "OneFrame<ManualAttackTargetComp>",
                                                   "OneFrame<AttackComp>",
                                                   "PlayerCollisionSystem",
                                                   "AnimatorPenetrationResistanceSystem",
                                                   "ActivateRagDollSystem",
                                                   "PhysicsTriggerSystem",
                                                   "CarCollisionHapticSystem",
                                                   "OneFrame<AddFractureResistanceComp>",
                                                   "ApplyDestructionSystem",
                                                   "SpawnOnDestructionSystem",
                                                   "SpawnOnTriggerSystem",
                                                   "ApplyCriticalFractureDestructionSystem",
                                                   "ApplyCriticalCarDestructionSystem",
                                                   "ApplyCriticalDamageHumanSystem",
                                                   "ApplyCriticalDamageMiscSystem",
                                                   "DestructionsMagnetSystem",
                                                   "ScoreSystem",
                                                   "OneFrame<SizeLevelChangedEventComp>",
                                                   "ChangeSizeSystem",
                                                   "EnemiesSpawnSystem",
                                                   "DestructionsRecoverSystem",
                                                   "DamageSystem",
                                                   "FracturesSystem",
                                                   "FractureCollisionSystem",
                                                   "OneFrame<CacheDestructionComp>",
                                                   "WayPointSystem",
                                                   "PlayerFollowSystem",
                                                   "PatrolSystem",
                                                   "DamageEffectSystem",
                                                   "ObjectHightlightSysytem",
                                                   "AgentFollowTargetMonoEntitySystem",
                                                   "AgentFollowSystem",
                                                   "OneFrame<AgentStopFollowComp>",
                                                   "MagnetDelaySystem",
                                                   "DropItemSpawnSystem",
                                                   "DropDisappearSystem",
                                                   "DeadDropSystem",
                                                   "CollectItemSystem",
                                                   "CollectItemNumbersSystem",
                                                   "ImpactSystem",
                                                   "DeadCarVfxSystem",
                                                   "OffSightSystem",
                                                   "UnloadSystem",
                                                   "PlayerVfxSystem",
                                                   "VfxNumbersSystem",
                                                   "InteractionSystem",
                                                   "InteractionAnimationSystem",
                                                   "ColliderActivationsSystem",
                                                   "DestroyOnDeleteSystem",
                                                   "DestroySystem",
                                                   "VisibilitySystem",
                                                   "ParticleCullingSystem",
                                                   "DisableByDistanceSystem",
                                                   "UnloadOutCameraSystem",
                                                   "TutorialSystem",
                                                   "HapticSystem",
                                                   "ConnectParentSystem",
                                                   "DieIfParentDeadSystem",
                                                   "UpgradesSystem",
                                                   "TargetSystem",
                                                   "DontCountEnemiesTimerSystem",
                                                   "AnalyticsSystem",
                                                   "PlayerMovementAnalyticsSystem",
                                                   "InvokeSystem",
                                                   "DestroyEventsSystem",
                                                   "OneFrame<OnTriggerEnterEvent>",
                                                   "OneFrame<OnTriggerExitEvent>",
                                                   "OneFrame<OnCollisionEnterEvent>",
                                                   "OneFrame<OnCollisionStayEvent>",
                                                   "OneFrame<OnCollisionExitEvent>",
                                                   "OneFrame<BecameVisibleEvent>",
                                                   "OneFrame<BecameInvisibleEvent>"};
// The clean-up of trigger-stay events belongs to the physics group, so those events are dropped
// per fixed step and not per frame.
const std::vector<std::string> kFullPhysicsOrder = {"GroundCheckSystem",
                                                    "OneFrame<OnTriggerStayEvent>"};

using testing::FollowsOrder;

TEST(RunnerOrder, PresentEntriesFollowTheGamesOrder) {
  // Guards the reference list itself: an entry added or lost by mistake changes the size. A
  // deliberate change to the list must update this number too.
  ASSERT_EQ(kFullUpdateOrder.size(), 136u);
  EXPECT_TRUE(FollowsOrder(UpdateGroupEntries(), kFullUpdateOrder));
  EXPECT_TRUE(FollowsOrder(PhysicsGroupEntries(), kFullPhysicsOrder));
  // The bus's dispatch and deletion and the physics-event clean-ups end the frame.
  const auto& update = UpdateGroupEntries();
  // Must be fatal: size() is unsigned, so size() - 9 on a shorter table would wrap to a huge
  // index.
  ASSERT_GE(update.size(), 9u);
  // Nine from the end is InvokeSystem, then DestroyEventsSystem, then seven clean-ups.
  // FollowsOrder accepts missing entries, but with both ends fixed and seven places between them
  // for the seven names listed there, none of the nine can be absent.
  EXPECT_EQ(update[update.size() - 9].Name, "InvokeSystem");
  EXPECT_EQ(update.back().Name, "OneFrame<BecameInvisibleEvent>");
  // A wrong order is caught.
  std::vector<RunnerEntry> swapped = {update[1], update[0]};
  // The search for the second entry starts after the place of the first. With the two swapped,
  // update[0] lies before that point and is not found, so the check fails as it should.
  EXPECT_FALSE(FollowsOrder(swapped, kFullUpdateOrder));
}

// ---- the runner over small tables ----

std::vector<std::string>* gTrace = nullptr;
// The pointer is null outside a RunnerTest, and a system torn down after the fixture's own part is
// gone may still call this, so a null target is ignored.
void Trace(std::string what) {
  if (gTrace) gTrace->push_back(std::move(what));
}

// The number makes each instance a separate type and appears in the trace, so a test can tell the
// systems apart and see their order.
template <int N>
struct Counting final : engine::ecs::IEcsRunSystem {
  void Run(engine::ecs::EcsSystems&) override { Trace("run " + std::to_string(N)); }
};
struct Throwing final : engine::ecs::IEcsRunSystem {
  void Run(engine::ecs::EcsSystems&) override {
    // Traced before the throw, so the trace proves that the system was reached.
    Trace("throw");
    throw std::runtime_error("system failed");
  }
};
// Records what injection gave it and what it sees when torn down.
struct Injected final : engine::ecs::IEcsInitSystem, engine::ecs::IEcsDestroySystem {
  // Fill matches its arguments by type: the world pointer and the three Custom holders, whose
  // Value is the injected object. The fields keep their null defaults until this has run.
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world, rig, camera, config); }
  void Init(engine::ecs::EcsSystems&) override { Trace("init"); }
  void Destroy(engine::ecs::EcsSystems&) override {
    // Reads the count through the injected world at the moment of teardown, so the text shows
    // whether the entities were still there.
    Trace("destroy with " + std::to_string(world->GetEntitiesCount()) + " entities");
  }
  engine::ecs::EcsWorld* world = nullptr;
  engine::ecs::Custom<camera::CameraRig> rig;
  engine::ecs::Custom<engine::render::Camera> camera;
  engine::ecs::Custom<configs::GameConfig> config;
  // The system is owned by the runner's systems, so a test has no other way to reach it. It does
  // not own anything and points at the instance built last, so it may be used only while that
  // runner lives.
  static inline Injected* last = nullptr;
};

// Turns a system type into a table entry. The function runs when the runner builds the group, not
// here, so each build gets a new system. The name is a view and does not copy its characters; the
// tests pass string literals, which last for the whole program.
template <class S>
RunnerEntry Entry(std::string_view name) {
  return {name, [](RunnerBuild& b) { b.Systems.Add<S>(); }};
}
RunnerEntry InjectedEntry() {
  return {"Injected", [](RunnerBuild& b) {
            auto system = std::make_unique<Injected>();
            // The raw pointer must be taken before the move below, after which the unique_ptr is
            // null.
            Injected::last = system.get();
            b.Systems.Add(std::move(system));
          }};
}

// Provides a level world with its services and a camera rig, so a runner made by Runner can start.
// Tests that need a failed start take services away again.
class RunnerTest : public testing::LevelWorldTest {
 protected:
  RunnerTest() {
    // The trace member is already constructed when this body runs, so its address can be published
    // before the first system exists.
    gTrace = &trace;
    RegisterLevelServices();
    // A level's entry point registers the rig.
    auto entry = engine::scene::GameObject::Create(world, "Entry");
    entry->AddComponent<levels::LevelEntryPoint>();
  }
  // The trace member is destroyed right after this body, before the base fixture and its world.
  // Clearing the pointer keeps a system that is torn down with the world from writing to a dead
  // vector.
  ~RunnerTest() override { gTrace = nullptr; }

  engine::scene::Ref<EcsSystemsRunner> Runner(std::vector<RunnerEntry> update,
                                              std::vector<RunnerEntry> physics) {
    auto go = engine::scene::GameObject::Create(world, "Runner");
    // The object is inactive while the component is added, so the runner does not start before it
    // has its entries. Without this it could start with whatever tables it has by default, and
    // SetEntries would come too late.
    go->SetActive(false);
    auto runner = go->AddComponent<EcsSystemsRunner>();
    runner->SetEntries(std::move(update), std::move(physics));
    // Activation comes last: from here on the runner may start with the entries given above.
    go->SetActive(true);
    return runner;
  }
  // Matches whole entries, so "run 1" does not count "run 10".
  int Count(const std::string& what) const {
    return static_cast<int>(std::count(trace.begin(), trace.end(), what));
  }

  std::vector<std::string> trace;
};

TEST_F(RunnerTest, ThePhysicsGroupRunsOnlyInFixedSteps) {
  Runner({Entry<Counting<1>>("update")}, {Entry<Counting<2>>("physics")});
  // Frames of 1/100 s: a fixed step (0.02 s) every second frame.
  for (int i = 0; i < 10; ++i) world.Tick(0.01);
  EXPECT_EQ(Count("run 1"), 10);
  EXPECT_EQ(Count("run 2"), 5);
}

TEST_F(RunnerTest, TheApplicationLoadIsReportedOnceTheGroupsAreInitialised) {
  std::vector<std::string> lines;
  // The callback captures lines by reference. lines is declared first and so outlives sub.
  auto sub = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    // The filter looks for the event name alone; the comparison below then checks the complete
    // text, markup included.
    if (m.message.find("ApplicationLoaded") != std::string::npos) lines.push_back(m.message);
  });
  auto runner = Runner({Entry<Counting<1>>("update")}, {});
  Frame();
  // The second frame is there to show that the report is not repeated: a message per frame would
  // give two lines.
  Frame();
  ASSERT_TRUE(runner->IsStarted());
  EXPECT_EQ(lines,
            std::vector<std::string>{"<color=blue>[Analytics]</color> <b>ApplicationLoaded</b>."});
}

TEST_F(RunnerTest, AThrowingSystemEndsItsGroupsFrameAndTheNextFrameStartsAtTheFirst) {
  Runner({Entry<Counting<1>>("a"), Entry<Throwing>("throws"), Entry<Counting<3>>("c")}, {});
  Frame();
  Frame();
  // In each frame the first system runs, the second throws and the third is skipped, so "run 3"
  // does not appear. The second "run 1" shows that the group stays in use and begins again at its
  // first entry, not after the one that failed.
  EXPECT_EQ(trace, (std::vector<std::string>{"run 1", "throw", "run 1", "throw"}));
  // The exception does not leave Frame; its message goes to the log instead.
  EXPECT_TRUE(Logged("system failed"));
}

TEST_F(RunnerTest, InjectionGivesTheRigItsCameraAndTheConfiguration) {
  auto runner = Runner({InjectedEntry()}, {});
  Frame();
  ASSERT_TRUE(runner->IsStarted());
  camera::CameraRig* rig = nullptr;
  // The rig is fetched from the locator on its own, so the injected value is compared with the
  // registered service. Fatal because the rig is dereferenced below.
  ASSERT_TRUE(ServiceLocator::TryGet(rig));
  Injected* s = Injected::last;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->world, ecs.get());
  EXPECT_EQ(s->rig.Value, rig);
  EXPECT_EQ(s->camera.Value, rig->Camera.Get());
  // The comparison above would also hold if both cameras were null, so this check is needed beside
  // it.
  EXPECT_NE(s->camera.Value, nullptr);
  EXPECT_EQ(s->config.Value, config.get());
  EXPECT_EQ(Count("init"), 1);
}

TEST_F(RunnerTest, TeardownDestroysTheSystemsThenDeletesEveryEntity) {
  auto runner = Runner({InjectedEntry()}, {});
  Frame();
  // Three entities made by the test give the trace a known number. They have no components, and
  // teardown must delete them too.
  for (int i = 0; i < 3; ++i) ecs->NewEntity();
  // Destruction is a request that takes effect in the following frame, so the trace and the entity
  // count are read after it.
  engine::scene::Object::Destroy(
      engine::scene::Ref<engine::scene::GameObject>(&runner->GetGameObject()));
  Frame();
  // Had the entities gone first, the system would have traced 0. A system's Destroy can therefore
  // still read entity data.
  EXPECT_EQ(Count("destroy with 3 entities"), 1) << "systems are destroyed before the entities go";
  EXPECT_EQ(ecs->GetEntitiesCount(), 0);
  // The runner empties the world but does not end it, because the world belongs to the registry
  // and not to the runner.
  EXPECT_TRUE(ecs->IsAlive()) << "the world is the registry's and serves the next level";
}

TEST_F(RunnerTest, WithoutAnEventBusStartUpFailsAndNothingRuns) {
  // The fixture's constructor has already registered the full set of services. Clearing them and
  // putting back just the ECS world leaves the event bus out while the world itself can still be
  // found.
  ServiceLocator::Clear();
  ServiceLocator::Reg(ecs);
  auto runner = Runner({Entry<Counting<1>>("a")}, {});
  Frame();
  // A second frame shows that the failed start is final for these frames: the runner does not
  // begin to run its systems later on a half-built set-up.
  Frame();
  EXPECT_FALSE(runner->IsStarted());
  EXPECT_EQ(Count("run 1"), 0);
}

}  // namespace
}  // namespace tarnwell::core::ecs
