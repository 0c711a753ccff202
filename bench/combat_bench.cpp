// One frame of the combat systems in runner order (no physics step, no drawing): gun holders of
// two hostile sides that see their enemies through trigger stays and fire every frame, and humans
// with health hit by bullets, some of them knocked over. And one physics step of shipped people
// lying as ragdolls on the ground.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/component_types.h"
#include "bench/shipped_world.h"
#include "app/game_loaders.h"
#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/config/gun_config.h"
#include "core/event_bus/damage_events.h"
#include "core/event_bus/event_bus.h"
#include "core/mono_links/mono_entity.h"
#include "core/physics/physics_events.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "gameplay/combat/attack_systems.h"
#include "gameplay/combat/attack_target_systems.h"
#include "gameplay/combat/damage_system.h"
#include "gameplay/combat/death_systems.h"
#include "gameplay/combat/explosion_system.h"
#include "gameplay/combat/health_systems.h"
#include "gameplay/combat/load_gun_system.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/physics/activate_ragdoll_system.h"
#include "gameplay/physics/ragdoll_system.h"

namespace {

using namespace tarnwell::core::ecs;
namespace es = engine::scene;

// Member order matters: the systems are handed the addresses of the config, the bus and the scene,
// and being declared after them they are destroyed first. The two lists hold entity numbers, which
// AddEvents uses to look up the bodies.
struct CombatScene {
  es::World scene;
  engine::ecs::EcsWorld ecs;
  tarnwell::core::EventBus bus;
  tarnwell::core::configs::GameConfig config;
  std::unique_ptr<engine::ecs::EcsSystems> systems;
  std::vector<int> holders, humans;

  // Makes an entity and a game object that know each other: the MonoEntity is given the entity
  // number, and the entity's GameObjectComp refers back to the object, its transform and the
  // MonoEntity. The events below name their two sides by MonoEntity, so both sides of a contact
  // need this link.
  int Linked(const glm::vec3& at) {
    const int entity = ecs.NewEntity();
    auto go = es::GameObject::Create(scene, "Body");
    go->GetTransform().SetPosition(at);
    auto mono = go->AddComponent<mono_links::MonoEntity>();
    mono->Make(ecs, entity);
    auto& object = ecs.GetPool<common::GameObjectComp>().Add(entity);
    object = {go, es::Ref<es::Transform>(&go->GetTransform()), mono, false};
    return entity;
  }

  // Humans stand in rows of 20 from z 0 up, holders in a line at z -5. With 200 humans the widest
  // gap, from (0, -5) to (19, 9), is about 23.6, inside the pistol's radius of 30. At least one
  // human is needed, because AddEvents takes remainders by their number.
  CombatScene(int holderCount, int humanCount) {
    scene.Scenes().CreateScene("Level");
    auto pistol = std::make_shared<tarnwell::core::configs::GunConfig>();
    pistol->attackRadius = 30;
    pistol->upTime = 0;
    pistol->gunClipSize = 1000000;
    pistol->bulletDamageMin = 1;
    pistol->bulletDamageMax = 3;
    for (int i = 0; i < humanCount; ++i) {
      const int h = Linked({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
      ecs.GetPool<common::HumanComp>().Add(h);
      ecs.GetPool<health::HealthComp>().Add(h) = {100, 100};
      ecs.GetPool<shoot::AttackableComp>().Add(h);
      // Sides alternate in both groups but start opposite: even humans are orange, even holders
      // green. Holder 0 is shown humans 0 to 9 and so has five enemies among them: 0, 2, 4, 6 and
      // 8.
      ecs.GetPool<shoot::FractionComp>().Add(h).fraction =
          i % 2 ? shoot::Fraction::GreenGang : shoot::Fraction::OrangeGang;
      if (i < 20) ecs.GetPool<rag_doll::ActiveRagDollComp>().Add(h).Time = 5;
      humans.push_back(h);
    }
    for (int i = 0; i < holderCount; ++i) {
      const int h = Linked({static_cast<float>(i % 10), 0, -5});
      const bool green = i % 2 == 0;
      auto& gun = ecs.GetPool<shoot::GunHolderComp>().Add(h);
      gun.gunConfig = pistol;
      gun.alwaysAttack = {green ? shoot::Fraction::OrangeGang : shoot::Fraction::GreenGang};
      // Starts with a full clip, so the holder need not load before its first shot.
      gun.inClip = pistol->gunClipSize;
      ecs.GetPool<shoot::FractionComp>().Add(h).fraction =
          green ? shoot::Fraction::GreenGang : shoot::Fraction::OrangeGang;
      ecs.GetPool<shoot::AutoShootComp>().Add(h);
      ecs.GetPool<battle::BattleModeComp>().Add(h).alwaysOn = true;
      ecs.GetPool<shoot::AttackableComp>().Add(h);
      holders.push_back(h);
    }
    systems = std::make_unique<engine::ecs::EcsSystems>(ecs);
    // The chain's order is the order of the frame, and the places of the OneFrame entries are part
    // of it: CanAttackComp has its place right after AttackSystem, while AttackComp lasts past the
    // death systems.
    systems->Add<guns::LoadGunSystem>()
        .Add<explosion::ExplosionSystem>()
        .Add<health::HpBarSystem>()
        .Add<health::PlayerHealthSystem>()
        .Add<health::NpcHealthSystem>()
        .Add<health::HealthRegenSystem>()
        .Add<shoot::ManualAttackTargetDetectSystem>()
        .Add<shoot::AttackTargetDetectSystem>()
        .Add<shoot::AttackTargetSelectSystem>()
        .Add<shoot::AttackTargetLeaveSystem>()
        .Add<shoot::AimSystem>()
        .Add<shoot::AttackSystem>()
        .OneFrame<shoot::CanAttackComp>()
        .Add<death::CorpseSystem>()
        .Add<rag_doll::RagDollSystem>()
        .Add<shoot::GunDelaySystem>()
        .Add<death::DieSystem>()
        .Add<death::DeadSystem>()
        .Add<death::UnderworldDeathSystem>()
        .OneFrame<shoot::AttackComp>()
        .Add<rag_doll::ActivateRagDollSystem>()
        .Add<damage::DamageSystem>();
    systems->Inject(&config, &bus, &scene.GetTime(), &scene);
    systems->Init();
  }

  // The frame's physics reports: each holder sees ten humans, and fifty bullets land.
  void AddEvents() {
    auto& stays = ecs.GetPool<physics::events::OnTriggerStayEvent>();
    auto& objects = ecs.GetPool<common::GameObjectComp>();
    for (std::size_t i = 0; i < holders.size(); ++i) {
      for (std::size_t k = 0; k < 10; ++k) {
        auto& e = stays.Add(ecs.NewEntity());
        e.SenderMonoEntity = objects.Get(holders[i]).MonoEntity;
        // Each holder gets the next ten humans, wrapping at the end: of 200 humans, holder 19 sees
        // 190 to 199 and holder 20 starts again at 0.
        e.ColliderMonoEntity = objects.Get(humans[(i * 10 + k) % humans.size()]).MonoEntity;
      }
    }
    auto& enters = ecs.GetPool<physics::events::OnCollisionEnterEvent>();
    int bullet = 0;
    // The bullets to land are those the previous run left behind, so there can be fewer than
    // fifty. Each is copied onto a body of its own, and the contact is reported by hand since no
    // physics step runs.
    for (int b : ecs.Filter<engine::ecs::Inc<damage::DamageComp>>()) {
      if (bullet >= 50) break;
      const int bulletBody = Linked({0, 1, 0});
      ecs.GetPool<damage::DamageComp>().Add(bulletBody) = ecs.GetPool<damage::DamageComp>().Get(b);
      auto& e = enters.Add(ecs.NewEntity());
      e.SenderMonoEntity = objects.Get(bulletBody).MonoEntity;
      // Every third human is hit: bullets 0 to 49 strike 0, 3, up to 147, fifty different people
      // out of 200.
      e.ColliderMonoEntity =
          objects.Get(humans[static_cast<std::size_t>(bullet) * 3 % humans.size()]).MonoEntity;
      ++bullet;
    }
  }

  // What the rest of the frame would take away: last frame's events and bullet bodies.
  void ClearEvents() {
    // Numbers are gathered first and deleted at the end, so no filter is walked while its entities
    // disappear.
    std::vector<int> gone;
    for (int e : ecs.Filter<engine::ecs::Inc<physics::events::OnTriggerStayEvent>>())
      gone.push_back(e);
    for (int e : ecs.Filter<engine::ecs::Inc<physics::events::OnCollisionEnterEvent>>())
      gone.push_back(e);
    // Asking for both components picks the bullet bodies AddEvents made and spares bullets without
    // a body, which AddEvents still has to copy.
    for (int e : ecs.Filter<engine::ecs::Inc<damage::DamageComp, common::GameObjectComp>>()) {
      ecs.GetPool<common::GameObjectComp>().Get(e).GameObject->SetActive(false);
      gone.push_back(e);
    }
    for (int e : gone) ecs.DelEntity(e);
  }
  // The requests and bullets the last frame made.
  void ClearSpawned() {
    std::vector<int> gone;
    for (int e : ecs.Filter<engine::ecs::Inc<common::SpawnPrefabComp>>()) gone.push_back(e);
    for (int e : ecs.Filter<engine::ecs::Inc<movement::PanicCommandComp>>()) gone.push_back(e);
    // Leaves out bullets that have a body: AddEvents has just made those for the coming run, and
    // deleting them here would take away its hits.
    for (int e : ecs.Filter<engine::ecs::Inc<damage::DamageComp>,
                            engine::ecs::Exc<common::GameObjectComp>>()) {
      gone.push_back(e);
    }
    for (int e : gone) ecs.DelEntity(e);
    // Undoes the damage so the crowd stays the same from frame to frame; at 3 points a hit, human
    // 0 would otherwise reach zero on the 34th.
    for (int h : humans) ecs.GetPool<health::HealthComp>().Get(h).Health = 100;
    // Without any delay left over, the guns can fire again in the next run.
    ecs.GetPool<shoot::GunDelayComp>().DelAll();
    bus.DestroyEvents<damage::DamageEvent>();
  }
};

void CombatFrame(benchmark::State& state) {
  CombatScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  scene.scene.Tick(1.0 / 60.0);
  scene.systems->Run();  // loads, first targets
  for (auto _ : state) {
    state.PauseTiming();
    // The order of these three is fixed: old events and bodies go first, then the free bullets are
    // copied into new hits, and only then are the originals deleted. With the last two swapped no
    // bullet would be left to land.
    scene.ClearEvents();
    scene.AddEvents();
    scene.ClearSpawned();
    state.ResumeTiming();
    scene.systems->Run();
  }
  for (const auto& system : scene.systems->GetAllSystems()) {
    if (auto* attack = dynamic_cast<shoot::AttackSystem*>(system.get())) {
      // The system's count includes the untimed run before the loop, hence the extra one in the
      // divisor: 50 shots in each of 1001 runs give 50050 / 1001 = 50.
      state.counters["shots/frame"] =
          static_cast<double>(attack->Shots()) / static_cast<double>(state.iterations() + 1);
    }
    if (auto* damage = dynamic_cast<damage::DamageSystem*>(system.get())) {
      state.counters["hits/frame"] =
          static_cast<double>(damage->Applied()) / static_cast<double>(state.iterations() + 1);
    }
  }
}
BENCHMARK(CombatFrame)->Args({50, 200})->Unit(benchmark::kMicrosecond);

// Shipped people knocked over side by side; dead, so they stay physical on the ground.
struct RagdollScene : ShippedWorld {
  std::shared_ptr<engine::ecs::EcsWorld> ecs = std::make_shared<engine::ecs::EcsWorld>();
  std::unique_ptr<engine::ecs::EcsSystems> systems;
  tarnwell::core::configs::GameConfig config;
  std::vector<es::Ref<engine::physics::Rigidbody>> bones;

  explicit RagdollScene(int people) {
    // Registered before the people are instantiated, as nothing else here hands them the entity
    // world in which the filter below looks for them.
    tarnwell::core::ServiceLocator::Reg(ecs);
    auto ground = es::GameObject::Create(*scene, "Ground");
    // The slab is one unit thick and centred half a unit down, which puts its top at y 0, where
    // the people are placed.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->GetTransform().SetLocalScale({60, 1, 60});
    ground->AddComponent<engine::physics::BoxCollider>();
    auto tmpl = scene->GetResources().Load<es::GameObject>("Prefabs/People/Human_0");
    for (int i = 0; i < people; ++i) {
      auto human = scene->Instantiate(*tmpl);
      // Five to a row, 2.5 apart: person 7 stands at x 5, z 2.5.
      human->GetTransform().SetPosition(
          {static_cast<float>(i % 5) * 2.5f, 0, static_cast<float>(i / 5) * 2.5f});
    }
    systems = std::make_unique<engine::ecs::EcsSystems>(*ecs);
    systems->Add<rag_doll::RagDollSystem>().Add<rag_doll::ActivateRagDollSystem>();
    systems->Inject(&config, &scene->GetTime());
    systems->Init();
    // Gives the new objects their first ticks before the filter looks for their ragdolls.
    Frames(3);
    for (int e : ecs->Filter<engine::ecs::Inc<rag_doll::RagDollComp>>()) {
      ecs->GetPool<death::DeadComp>().Add(e);
      auto& knock = ecs->GetPool<rag_doll::ActiveRagDollComp>().Add(e);
      knock = {false, 1000, {1, 0, 0}, 50};
      for (const auto& body : ecs->GetPool<rag_doll::RagDollComp>().Get(e).Rigidbodies)
        bones.push_back(body);
    }
    Frames(60);  // down on the ground
  }
  // The scene belongs to the base, whose members outlive this struct's own, so it is released by
  // hand while the entity world still exists. The systems go before it, and the locator is cleared
  // last so that lookups during the scene's teardown still find their services.
  ~RagdollScene() {
    systems->Destroy();
    tasks = {};
    scene.reset();
    tarnwell::core::ServiceLocator::Clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene->Tick(1.0 / 60.0);
      systems->Run();
    }
  }
};

void RagDollStep(benchmark::State& state) {
  RagdollScene ragdolls(static_cast<int>(state.range(0)));
  auto& physics = engine::physics::PhysicsSystem::For(*ragdolls.scene);
  for (auto _ : state) {
    // Waking is kept out of the timing but done before each step; bodies left asleep would make
    // later steps cheaper than the one meant to be measured.
    state.PauseTiming();
    for (const auto& bone : ragdolls.bones) bone->WakeUp();  // lying, not yet at rest
    state.ResumeTiming();
    // Steps physics directly instead of through Frames, so neither the scene's tick nor the
    // systems count.
    physics.Simulate(0.02f);
  }
  state.counters["bodies"] = static_cast<double>(ragdolls.bones.size());
}
BENCHMARK(RagDollStep)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
