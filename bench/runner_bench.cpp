// Costs of the level's systems runner: one frame of the update group over an empty world (idle
// systems should be nearly free), the teardown of a crowded world, and loading the city through
// the level manager, then loading it again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/component_types.h"
#include "core/config/game_config.h"
#include "core/config/scene_config.h"
#include "core/data/player_data_provider.h"
#include "core/data/player_save_data.h"
#include "core/event_bus/event_bus.h"
#include "core/levels/level_loader.h"
#include "core/levels/levels_manager.h"
#include "core/runner/ecs_systems_runner.h"
#include "core/runner/runner_entries.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/physics/physics_system.h"
#include "engine/render/material_asset.h"
#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/items/items_service.h"
#include "gameplay/items/restrictions_processor.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/world/level_light_settings_config.h"
#include "telemetry/game_analytics/analytics_tracker.h"

namespace {

using tarnwell::core::EventBus;
using tarnwell::core::ServiceLocator;
using tarnwell::core::ecs::EcsSystemsRunner;
using tarnwell::core::ecs::RunnerBuild;
using tarnwell::core::ecs::RunnerEntry;

// Three separate types, so each gets a pool of its own and deleting an entity has to touch three
// pools. The fields are there for their size and are not read.
struct AComp {
  float Value = 0;
};
struct BComp {
  int Value = 0;
};
struct CComp {
  float X = 0, Y = 0, Z = 0;
};

// Fills the systems from the same list of entries that the runner's update group uses, gives them
// their services, and times Run alone. The ECS world gets no entities from this function, so what
// is measured is mostly the price of systems finding nothing to do.
void BM_UpdateGroupFrameOverAnEmptyWorld(benchmark::State& state) {
  engine::scene::World scene;
  engine::ecs::EcsWorld world;
  EventBus bus(8, 8);
  engine::ecs::EcsSystems systems(world);
  // Each entry adds its systems through this build, which ties the systems list to the event bus.
  RunnerBuild build{systems, bus};
  for (const RunnerEntry& entry : tarnwell::core::ecs::UpdateGroupEntries()) entry.Add(build);
  auto configObject = engine::scene::GameObject::Create(scene, "SceneConfig");
  auto sceneConfig = configObject->AddComponent<tarnwell::core::configs::SceneConfig>();
  sceneConfig->PrefabFactory =
      configObject->AddComponent<tarnwell::core::ecs::common::PrefabFactory>();
  // The factory gets its world before the config that refers to it is handed to the systems.
  sceneConfig->PrefabFactory->SetWorld(&world);
  tarnwell::core::configs::GameConfig config;
  // The player service keeps a bare pointer to this record, so it is declared first and outlives
  // the service.
  tarnwell::core::player_data::PlayerSaveData saveData;
  tarnwell::player::PlayerService player;
  player.PlayerSaveData = &saveData;
  // The services are passed by address and stay locals of this function, so they must not be moved
  // or replaced while the loop runs. Injection comes before Init, which may already use them.
  systems.Inject(&scene.GetTime(), sceneConfig.Get(), &config, &player, &bus);
  systems.Init();
  // The scene is not ticked in the loop, so the injected time stands still from one Run to the
  // next.
  for (auto _ : state) systems.Run();
  // Lets the frame time be split per entry: 12 microseconds over 60 entries would be 0.2 each.
  state.counters["entries"] = static_cast<double>(tarnwell::core::ecs::UpdateGroupEntries().size());
}
BENCHMARK(BM_UpdateGroupFrameOverAnEmptyWorld)->Unit(benchmark::kMicrosecond);

// The registry as a level finds it, without a rig or configuration.
void RegisterBareServices(const std::shared_ptr<engine::ecs::EcsWorld>& world) {
  // The locator is global, so whatever an earlier benchmark left in it is dropped before the new
  // set goes in.
  ServiceLocator::Clear();
  ServiceLocator::Reg(world);
  ServiceLocator::Reg(std::make_shared<EventBus>(8, 8));
  // From here on the pointers are empty but typed. The type tells Reg which service is meant,
  // while no object stands behind it.
  ServiceLocator::Reg(std::shared_ptr<tarnwell::core::configs::GameConfig>());
  ServiceLocator::Reg(std::shared_ptr<tarnwell::core::configs::SceneConfig>());
  ServiceLocator::Reg(std::shared_ptr<tarnwell::camera::CameraRig>());
  ServiceLocator::Reg(std::shared_ptr<tarnwell::player::PlayerService>());
  ServiceLocator::Reg(std::shared_ptr<tarnwell::analytics::AnalyticsTracker>());
  ServiceLocator::Reg(std::shared_ptr<tarnwell::core::items::ItemsService>());
}

// Times the destruction of a started runner whose ECS world is full. The world is made once and
// refilled in each iteration, which relies on the teardown leaving it empty.
void BM_TeardownOf100000EntitiesOfThreeComponents(benchmark::State& state) {
  constexpr int kEntities = 100'000;
  engine::scene::World scene;
  auto world = std::make_shared<engine::ecs::EcsWorld>(engine::ecs::EcsWorld::Config{kEntities});
  RegisterBareServices(world);
  for (auto _ : state) {
    state.PauseTiming();
    // 100,000 entities with three components each make 300,000 components to remove. Filling costs
    // far more than a timer call, so pausing the clock around it is worthwhile.
    for (int i = 0; i < kEntities; ++i) {
      const int e = world->NewEntity();
      world->GetPool<AComp>().Add(e);
      world->GetPool<BComp>().Add(e);
      world->GetPool<CComp>().Add(e);
    }
    // The runner is created and started after the crowd exists and still off the clock, so the
    // timed part holds its destruction and nothing of its start.
    auto go = engine::scene::GameObject::Create(scene, "Level");
    go->AddComponent<EcsSystemsRunner>()->StartUp();
    state.ResumeTiming();
    engine::scene::Object::DestroyImmediate(go);
  }
  // Checked once after the loop. A teardown that left entities behind turns the result into an
  // error, since its time would not be comparable.
  if (world->GetEntitiesCount() != 0) state.SkipWithError("entities were left");
  ServiceLocator::Clear();
}
BENCHMARK(BM_TeardownOf100000EntitiesOfThreeComponents)->Unit(benchmark::kMillisecond);

// The city through the level manager, as the boot leaves it: the first load, then reloads that
// unload the city before loading it again.
void BM_CityLoadThenReload(benchmark::State& state) {
  // Printing log lines would otherwise be counted as part of the load times.
  engine::scene::SetLogEcho(false);
  const auto data = std::filesystem::temp_directory_path() / "tarnwell_runner_bench";
  // The settings go to a directory of their own under the temporary path, which is removed at the
  // end, so a run does not touch a player's saved data.
  engine::scene::SettingsStore::OpenMain(data);
  ServiceLocator::Clear();
  // Declared outside the block below because the scene is installed with it and has to be gone
  // first.
  engine::serial::TypeRegistry registry;
  tarnwell::app::RegisterComponentTypes(registry);
  engine::scene::WorldOptions options;
  options.assetsRoot = TARNWELL_ASSETS_DIR;
  {
    // Declared before the scene and so destroyed after it. The block as a whole makes sure that
    // scene and services end before the data provider and the settings store are closed.
    auto ecs = std::make_shared<engine::ecs::EcsWorld>();
    engine::scene::World scene(options);
    // The serializer and the loaders are installed before the first resource is read, which is the
    // game config a few lines down.
    engine::serial::Install(scene, registry);
    engine::physics::PhysicsSystem::For(scene);
    engine::render::InstallMaterialLoader(scene);
    tarnwell::lighting::InstallLightSettingsLoader(scene);
    // Lets waiting tasks continue on the scene's ticks. The load below depends on it, and the
    // registration is kept until the block ends.
    const auto tasks = engine::tasks::AttachScheduler(scene);
    scene.Scenes().CreateScene("Boot");
    auto levels = std::make_shared<tarnwell::core::levels::LevelsManager>();
    auto config = std::make_shared<tarnwell::core::configs::GameConfig>(
        tarnwell::core::configs::LoadGameConfig(scene.GetResources()));
    auto configObject = engine::scene::GameObject::Create(scene, "SceneConfig");
    auto sceneConfig = configObject->AddComponent<tarnwell::core::configs::SceneConfig>();
    sceneConfig->PrefabFactory =
        configObject->AddComponent<tarnwell::core::ecs::common::PrefabFactory>();
    auto player = std::make_shared<tarnwell::player::PlayerService>();
    // The record belongs to the data provider and the service just points to it, so the provider
    // is reset after this block and not inside it.
    player->PlayerSaveData =
        &tarnwell::core::data::PlayerDataProvider::Instance()
             .GetPlayerDataByType<tarnwell::core::player_data::PlayerSaveData>();
    ServiceLocator::Reg(ecs);
    ServiceLocator::Reg(std::make_shared<EventBus>(8, 8));
    ServiceLocator::Reg(std::make_shared<tarnwell::analytics::AnalyticsTracker>());
    ServiceLocator::Reg(levels);
    ServiceLocator::Reg(std::make_shared<tarnwell::core::levels::LevelLoader>(scene));
    ServiceLocator::Reg(config);
    ServiceLocator::Reg(sceneConfig);
    ServiceLocator::Reg(std::make_shared<tarnwell::core::restrictions::RestrictionsProcessor>());
    ServiceLocator::Reg(
        std::make_shared<tarnwell::core::items::ItemsService>(config->ItemsConfig.ItemsDef));
    ServiceLocator::Reg(player);
    // Called after the last registration, so a service that looks up another one while it
    // initializes finds it whatever the order above.
    ServiceLocator::InitializeServices();
    // One load through the manager: frames until it has finished, in milliseconds.
    auto load = [&] {
      // The time is taken by hand because one benchmark iteration covers four loads, and the first
      // has to be told apart from the rest.
      const auto start = std::chrono::steady_clock::now();
      auto task = levels->LoadSuitableLevel();
      while (!task.IsCompleted()) scene.Tick(1.0 / 60.0);
      task.Result();
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
          .count();
    };
    for (auto _ : state) {
      const double first = load();
      double reloads = 0;
      constexpr int kReloads = 3;
      // With a first load of 840 ms and reloads of 450, 420 and 390 ms, reload_ms is 1260 / 3 =
      // 420 and reload_over_first is 0.5.
      for (int i = 0; i < kReloads; ++i) reloads += load();
      state.counters["first_load_ms"] = first;
      state.counters["reload_ms"] = reloads / kReloads;
      state.counters["reload_over_first"] = reloads / kReloads / first;
    }
    // The unload is asynchronous and gets one tick to go through, while the services are still
    // registered for whatever the city's objects look up as they go.
    scene.Scenes().UnloadSceneAsync(std::string("City"));
    scene.Tick(1.0 / 60.0);
    ServiceLocator::Clear();
  }
  // The provider goes before the store is closed, and the directory is deleted last, when neither
  // is left to write into it.
  tarnwell::core::data::PlayerDataProvider::SetInstance(nullptr);
  engine::scene::SettingsStore::CloseMain();
  std::filesystem::remove_all(data);
}
// One iteration only: in a second one the city would already be loaded, and its first load would
// really be a reload.
BENCHMARK(BM_CityLoadThenReload)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
