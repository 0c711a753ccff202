// The population's costs: one pass of the spawner system over a crowd, and people despawned and
// spawned again through the spawn and destroy systems, from the pool or as new copies.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/component_types.h"
#include "bench/shipped_world.h"
#include "app/game_loaders.h"
#include "core/common/destroy_systems.h"
#include "core/common/prefab_factory.h"
#include "core/common/spawn_system.h"
#include "core/config/game_config.h"
#include "core/config/scene_config.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/world/spawn_npc_system.h"

namespace {

namespace es = engine::scene;
using namespace tarnwell::core::ecs;

// N living people around a player walking a circle, and 200 spawners on a grid around it, their
// limit above the crowd so every pass visits them all.
struct SpawnerCrowd {
  // Members are destroyed in reverse order, so the prefab reference, the systems and the ECS world
  // are gone before the scene that holds their objects.
  es::World scene;
  engine::ecs::EcsWorld ecs;
  std::unique_ptr<engine::ecs::EcsSystems> systems;
  tarnwell::core::configs::GameConfig config;
  es::Ref<es::GameObject> prefab;
  std::vector<int> spawners;
  int player = -1;

  // The player is made first and counts as a human as well, so with 100 people the HumanComp pool
  // holds 101 entries. Everything built here stays in place for the whole run, and only building
  // it lies outside the timing.
  explicit SpawnerCrowd(int people) {
    scene.Scenes().CreateScene("Level");
    prefab = es::GameObject::Create(scene, "Walker");
    player = Object({0, 0, 0});
    ecs.GetPool<common::HumanComp>().Add(player);
    ecs.GetPool<player::PlayerComp>().Add(player);
    // Rows of 20 people, 2 apart, starting at (-20, -20). Person 45 is in column 5 of row 2 and
    // stands at x = 5 * 2 - 20 = -10, z = 2 * 2 - 20 = -16.
    for (int i = 0; i < people; ++i) {
      const int e = Object({static_cast<float>(i % 20) * 2.0f - 20.0f, 0,
                            static_cast<float>(i / 20) * 2.0f - 20.0f});
      ecs.GetPool<common::HumanComp>().Add(e);
    }
    // 20 columns 8 apart and 10 rows 16 apart. The last spawner, 199, is in column 19 of row 9, at
    // x = 72, z = 64.
    for (int i = 0; i < 200; ++i) {
      const int e = Object({static_cast<float>(i % 20) * 8.0f - 80.0f, 0,
                            static_cast<float>(i / 20) * 16.0f - 80.0f});
      auto& data = ecs.GetPool<spawn::SpawnerComp>().Add(e).SpawnerData;
      data.NpcCountLimit = people + 1;
      // Both entries name the same object, so whichever one is picked, the request is for the
      // Walker.
      data.Prefabs = {{prefab, 1}, {prefab, 3}};
      spawners.push_back(e);
    }
    systems = std::make_unique<engine::ecs::EcsSystems>(ecs);
    systems->Add<spawn::SpawnNpcSystem>();
    systems->Inject(&config, &scene);
    systems->Init();
  }
  // The destructor's body runs before any member goes, so the systems are shut down while the ECS
  // world, the config and the scene still exist.
  ~SpawnerCrowd() { systems->Destroy(); }
  // Makes an entity and a scene object for it, and ties them together in one GameObjectComp. The
  // record holds a reference to the object beside the one to its transform.
  int Object(const glm::vec3& at) {
    const int e = ecs.NewEntity();
    auto go = es::GameObject::Create(scene, "Object");
    go->GetTransform().SetPosition(at);
    auto& record = ecs.GetPool<common::GameObjectComp>().Add(e);
    record.GameObject = go;
    record.Transform = es::Ref<es::Transform>(&go->GetTransform());
    return e;
  }
  // The requests are not carried out: they and the spawners' rests go again.
  void Undo() {
    // The entities are gathered first and deleted afterwards, because deleting one changes the
    // filter that is being walked.
    std::vector<int> requests;
    for (int e : ecs.Filter<engine::ecs::Inc<common::SpawnPrefabComp>>()) requests.push_back(e);
    for (int e : requests) ecs.DelEntity(e);
    // Clearing both pools gives the next pass the same starting state: no spawner is still
    // resting, and no person carries a destroy mark, which no system here would carry out.
    ecs.GetPool<common::SleepComp>().DelAll();
    ecs.GetPool<common::DestroyComp>().DelAll();
  }
};

void BM_SpawnNpcPass(benchmark::State& state) {
  SpawnerCrowd crowd(static_cast<int>(state.range(0)));
  // This refers to the transform itself and not to the pool's record, so it does not depend on
  // where the pool keeps that record.
  es::Transform& player = *crowd.ecs.GetPool<common::GameObjectComp>().Get(crowd.player).Transform;
  float angle = 0.0f;
  long long requests = 0;
  for (auto _ : state) {
    // The circle has a radius of 10 and a lap takes about 126 passes (6.28 / 0.05), so the
    // distances to the spawners differ from one pass to the next.
    angle += 0.05f;
    player.SetPosition({10.0f * std::cos(angle), 0, 10.0f * std::sin(angle)});
    crowd.systems->Run();
    // Counting and undoing stay out of the measured time. The count has to come first, since Undo
    // deletes the requests.
    state.PauseTiming();
    requests += crowd.ecs.Filter<engine::ecs::Inc<common::SpawnPrefabComp>>().GetEntitiesCount();
    crowd.Undo();
    state.ResumeTiming();
  }
  // The total is divided by the iterations: 30 requests in 10 passes show as 3.
  state.counters["requests"] =
      benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpawnNpcPass)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The shipped pedestrian template spawned through the game's factory and destroyed again.
struct RespawnScene : ShippedWorld {
  std::shared_ptr<engine::ecs::EcsWorld> ecs = std::make_shared<engine::ecs::EcsWorld>();
  std::unique_ptr<engine::ecs::EcsSystems> systems;
  es::Ref<tarnwell::core::ecs::common::PrefabFactory> factory;
  es::Ref<tarnwell::core::configs::SceneConfig> sceneConfig;
  es::Ref<es::GameObject> prefab;
  std::vector<int> people;
  bool pooled = false;

  // The base class has already made the scene with its loaders, so the prefab can be loaded here.
  // The first 20 people are spawned before the timing starts, which gives the first Respawn
  // somebody to destroy.
  explicit RespawnScene(bool usePool) : pooled(usePool) {
    tarnwell::core::ServiceLocator::Reg(ecs);
    auto holder = es::GameObject::Create(*scene, "Factory");
    factory = holder->AddComponent<common::PrefabFactory>();
    factory->SetWorld(ecs.get());
    sceneConfig = holder->AddComponent<tarnwell::core::configs::SceneConfig>();
    sceneConfig->PrefabFactory = factory;
    prefab = scene->GetResources().Load<es::GameObject>("Prefabs/People/Pedestrian_0");
    systems = std::make_unique<engine::ecs::EcsSystems>(*ecs);
    systems->Add<common::SpawnSystem>().Add<common::DestroySystemOf<shoot::AttackTargetsComp>>();
    systems->Inject(&scene->GetTime(), sceneConfig.Get());
    systems->Init();
    for (int i = 0; i < 20; ++i) people.push_back(Request(i));
    Frame();
  }
  // Members of this struct, the ECS world among them, would be destroyed before the base's scene.
  // The body therefore drops the scene by hand, after its task registration, while the world that
  // the factory points to is still alive.
  ~RespawnScene() {
    systems->Destroy();
    tasks = {};
    scene.reset();
    tarnwell::core::ServiceLocator::Clear();
  }
  // The request sits on the entity that it also names as the one to reuse, so the returned id is
  // the spawned person's and can be marked for destruction later.
  int Request(int i) {
    const int e = ecs->NewEntity();
    auto& r = ecs->GetPool<common::SpawnPrefabComp>().Add(e);
    r.Prefab = prefab;
    r.Position = {static_cast<float>(i) * 2.0f, 0, 0};
    r.Entity = e;
    r.ReuseEntity = true;
    r.UsePooling = pooled;
    return e;
  }
  void Frame() {
    scene->Tick(1.0 / 60.0);
    systems->Run();
  }
  // The people go this frame and come back the next.
  void Respawn() {
    // One respawn is two frames: 20 people marked and destroyed in the first, 20 requested and
    // spawned in the second. The old ids are not used again; each slot gets the id of its new
    // request.
    for (int e : people) ecs->GetPool<common::DestroyComp>().Add(e);
    Frame();
    for (int i = 0; i < 20; ++i) people[static_cast<std::size_t>(i)] = Request(i);
    Frame();
  }
};

void BM_Respawn(benchmark::State& state, bool pooled) {
  RespawnScene scene(pooled);
  for (auto _ : state) scene.Respawn();
  // Read after the last respawn, when the people are back. A figure that grew with the number of
  // iterations would mean that objects pile up.
  state.counters["objects"] =
      static_cast<double>(scene.scene->FindObjectsOfType<es::Transform>(true).size());
}
BENCHMARK_CAPTURE(BM_Respawn, pooled, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Respawn, fresh, false)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
