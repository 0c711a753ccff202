// The police: the spawn point search of the enemy waves on the shipped City's navigation mesh,
// and one frame of every police, helicopter, wave, retreat, panic and district system with a city's
// worth of police units.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/component_types.h"
#include "app/game_loaders.h"
#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/event_bus/event_bus.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/input/input_system.h"
#include "engine/nav/nav_system.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/combat/battle_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/size_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/npc/panic_system.h"
#include "gameplay/police/enemy_spawn_points.h"
#include "gameplay/police/enemy_spawn_system.h"
#include "gameplay/police/helicopter_systems.h"
#include "gameplay/police/police_components.h"
#include "gameplay/police/police_systems.h"
#include "gameplay/police/retreat_system.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/world/district_system.h"

namespace {

using namespace tarnwell::core::ecs;
using engine::scene::GameObject;

// The shipped game booted headless until its City level runs, shared by the benchmarks.
struct ShippedCity {
  // A fixed directory under the system's temporary path, used for the settings store only. Its
  // contents are deleted at each start.
  std::filesystem::path data = std::filesystem::temp_directory_path() / "tarnwell_police_bench";
  // Declared before the world, which is given a reference to it by Install, so it is destroyed
  // after the world. The tasks registration comes after the world and is released before it.
  engine::serial::TypeRegistry registry;
  std::unique_ptr<engine::scene::World> world;
  engine::scene::PhaseRegistration tasks;

  // Sets up everything the Boot scene may need before loading it: settings, component types,
  // loaders and the task scheduler. It then ticks the world until the level is usable. It reports
  // no failure itself, so callers have to check Ready.
  ShippedCity() {
    engine::scene::SetLogEcho(false);
    // Removing the directory before the store is opened keeps settings saved by an earlier run
    // from influencing this one.
    std::filesystem::remove_all(data);
    engine::scene::SettingsStore::OpenMain(data);
    tarnwell::app::RegisterComponentTypes(registry);
    engine::scene::WorldOptions options;
    options.assetsRoot = TARNWELL_ASSETS_DIR;
    world = std::make_unique<engine::scene::World>(options);
    engine::serial::Install(*world, registry);
    tarnwell::app::InstallGameLoaders(*world);
    tasks = engine::tasks::AttachScheduler(*world);
    world->Scenes().LoadScene("Boot");
    // Loading proceeds as the world ticks. The loop ends as soon as Ready holds, or after 600
    // ticks, which is 10 simulated seconds, so a level that never loads cannot hang the program.
    for (int i = 0; i < 10 * 60 && !Ready(); ++i) world->Tick(1.0 / 60.0);
  }
  // True once navigation data, a camera and the config all exist. The benchmarks dereference
  // Config() and use Camera() without further checks, so they must test this first.
  bool Ready() const {
    const auto* nav = engine::nav::NavSystem::Find(*world);
    return nav && nav->Data() && Camera() && Config();
  }
  // The pointer starts as null, so the result is null while no rig is registered, and also when
  // the rig has no camera yet. Ready relies on both cases.
  static engine::render::Camera* Camera() {
    tarnwell::camera::CameraRig* rig = nullptr;
    tarnwell::core::ServiceLocator::TryGet(rig);
    return rig ? rig->Camera.Get() : nullptr;
  }
  static tarnwell::core::configs::GameConfig* Config() {
    tarnwell::core::configs::GameConfig* config = nullptr;
    tarnwell::core::ServiceLocator::TryGet(config);
    return config;
  }
  // The function-local static boots the game on the first call and hands out the same instance
  // afterwards. A boot that failed is therefore not tried again, and each benchmark that asks for
  // it is skipped with an error.
  static ShippedCity& Get() {
    static ShippedCity city;
    return city;
  }
};

void BM_SpawnPointSearch(benchmark::State& state) {
  auto& city = ShippedCity::Get();
  if (!city.Ready()) {
    state.SkipWithError("the City level did not load");
    return;
  }
  const auto& enemies = ShippedCity::Config()->EnemiesConfig;
  // The corners are computed once, from the camera as it stands after loading, so the loop times
  // the search alone. Index 0 requires the config to hold at least one spawn entry.
  const auto corners =
      enemies::GetWorldSpaceSpawnCorners(ShippedCity::Camera(), enemies.SpawData[0].SpawnMargin);
  const enemies::SpawnPointSearch search{enemies.MaxIterations, enemies.NavmeshMaxSearchDistance};
  // Seeded with a constant, so each call of this function starts from the same sequence of
  // candidate points.
  engine::scene::Random random(7);
  glm::vec3 point(0.0f);
  long found = 0, attempts = 0;
  for (auto _ : state) {
    // The result counts as 1 for a point found and 0 for a failed search. Failed searches are
    // timed as well.
    found +=
        enemies::TryFindSpawnPointAroundPosition(glm::vec3(0.0f), corners, search, random, point);
    ++attempts;
    benchmark::DoNotOptimize(point);
  }
  // Share of successful searches, from 0 to 1: three points in four attempts give 0.75. It helps
  // in reading the time, since a change in the success rate also changes the work done.
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(attempts);
}
BENCHMARK(BM_SpawnPointSearch)->Unit(benchmark::kMicrosecond);

// Police units with their scene objects in a world of their own: helicopters smoking, empty police
// cars, officers chasing and retreating between points while they reload, humans standing by (one
// in four panicking), a dozen districts tracking the player and the humans, the third stage's
// spawners.
class PoliceScene {
 public:
  // Entities go into this class's own ecs_, while their scene objects are created in the shared
  // city world. The order matters: the retreat points must exist before Unit hands them to
  // officers, and the entities are in place before the systems are initialised. Config and camera
  // are passed on as pointers, so the city has to be Ready.
  PoliceScene(ShippedCity& city, int units, int humans) {
    auto& scene = *city.world;
    for (int i = 0; i < 4; ++i) {
      auto point = GameObject::Create(scene, "Retreat Point");
      // Four points in a row at z = 8, with x at 0, 8, 16 and 24.
      point->GetTransform().SetPosition({8.0f * static_cast<float>(i), 0, 8});
      points_.emplace_back(&point->GetTransform());
    }
    const int player = Object(scene, {0, 0, 0});
    ecs_.GetPool<player::PlayerComp>().Add(player);
    ecs_.GetPool<vulkrag::SizeDataComp>().Add(player).ScoreOnStage = 1e9f;
    for (int i = 0; i < units; ++i) Unit(scene, i);
    for (int i = 0; i < humans; ++i) Human(scene, i);
    Districts(scene);
    ecs_.GetPool<district::InDistrictComp>().Add(player).updateInterval = 0.5f;
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<police::PoliceCarSystem>();
    systems_->Add<police::PoliceManSystem>();
    systems_->Add<police::PoliceHelicopterSystem>();
    systems_->Add<npc::PanicSystem>();
    systems_->Add<district::DistrictSystem>();
    systems_->Add<helicopter::HelicopterHealthSystem>();
    systems_->Add<helicopter::ApplyCriticalHelicopterSystem>();
    systems_->Add<enemies::RetreatSystem>();
    systems_->Add<enemies::EnemiesSpawnSystem>();
    systems_->Add<enemies::DontCountEnemiesTimerSystem>();
    systems_->Inject(ShippedCity::Config(), &bus_, &scene.GetTime(), &scene, ShippedCity::Camera());
    systems_->Init();
  }
  // Ends what Init began. The destructor body runs before any member is destroyed, so the systems
  // still find ecs_ and bus_ alive.
  ~PoliceScene() { systems_->Destroy(); }
  // Runs this scene's systems and nothing else. The shared world is not ticked, so the level's own
  // work stays out of the measured time, and the world clock does not advance between frames.
  void Frame() { systems_->Run(); }

 private:
  // Creates a scene object and an entity that refers to it, and returns the id for the caller to
  // add components to.
  int Object(engine::scene::World& scene, const glm::vec3& at) {
    const int e = ecs_.NewEntity();
    auto go = GameObject::Create(scene, "Unit");
    go->GetTransform().SetPosition(at);
    auto& record = ecs_.GetPool<common::GameObjectComp>().Add(e);
    record.GameObject = go;
    record.Transform = engine::scene::Ref<engine::scene::Transform>(&go->GetTransform());
    return e;
  }
  // Adds one police unit, its kind chosen by i % 5: 0 is a helicopter, 1 an empty car, and 2 to 4
  // are officers. Fifty units give 10 helicopters, 10 cars and 30 officers. The early returns keep
  // the kinds apart, so officer components never reach a vehicle.
  void Unit(engine::scene::World& scene, int i) {
    // Rows of ten, one unit apart: i = 23 stands at x = 3, z = 2 and, as 23 % 5 is 3, becomes an
    // officer.
    const int e = Object(scene, {static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
    ecs_.GetPool<enemies::EnemySpawnerIdComp>().Add(e).Id = -1;
    ecs_.GetPool<police::PoliceUnitComp>().Add(e);
    ecs_.GetPool<movement::AgentComp>().Add(e);
    if (i % 5 == 0) {
      ecs_.GetPool<helicopter::HelicopterComp>().Add(e);
      ecs_.GetPool<helicopter::FireAbleComp>().Add(e);
      ecs_.GetPool<health::HealthComp>().Add(e) = {300, 60};  // smoking
      return;
    }
    if (i % 5 == 1) {  // its officers are out already
      ecs_.GetPool<car::CarComp>().Add(e).Empty = true;
      ecs_.GetPool<car::DroppedCarComp>().Add(e);
      return;
    }
    ecs_.GetPool<common::HumanComp>().Add(e);
    ecs_.GetPool<battle::BattleModeComp>().Add(e).alwaysOn = true;
    // A reload time this long does not run out during the benchmark, so officers stay in the same
    // state and the frames remain comparable.
    ecs_.GetPool<shoot::GunReloadComp>().Add(e).Time = 1e9f;
    auto& retreat = ecs_.GetPool<enemies::RetreatToComp>().Add(e);
    // Officers all receive the same four points, and points_ itself is left unchanged for the next
    // one.
    retreat.nextPoints = points_;
    retreat.distanceThreshold = 0.5f;
  }

  // Adds one human in rows of twenty, starting at z = 20, beyond the police units. For example, i
  // = 45 stands at x = 5, z = 22. Those with i divisible by 4 also get an agent and panic, which
  // makes 50 out of 200.
  void Human(engine::scene::World& scene, int i) {
    const int e =
        Object(scene, {static_cast<float>(i % 20), 0, 20.0f + static_cast<float>(i / 20)});
    ecs_.GetPool<common::HumanComp>().Add(e);
    ecs_.GetPool<district::InDistrictComp>().Add(e).updateInterval = 0.5f;
    if (i % 4 != 0) return;
    ecs_.GetPool<movement::AgentComp>().Add(e);
    // Long enough that nobody calms down during the run, which keeps the number of panicking
    // humans constant.
    ecs_.GetPool<npc::PanicComp>().Add(e).Time = 1e9f;
  }
  // Twelve districts of two boxes each, in a row along x.
  void Districts(engine::scene::World& scene) {
    for (int i = 0; i < 12; ++i) {
      const int e = Object(scene, {40.0f * static_cast<float>(i), 0.0f, 0.0f});
      auto& d = ecs_.GetPool<district::DistrictComp>().Add(e);
      // Cycles through the enum values 1, 2 and 3, so each is used by four of the twelve
      // districts.
      d.district = static_cast<district::District>(1 + i % 3);
      // The box values are the same for all twelve districts. Only the position of the district's
      // object, 40 further along x each time, differs.
      d.aabb = {{{0, 0, 0}, {10, 10, 10}}, {{20, 0, 0}, {10, 10, 10}}};
    }
  }

  engine::ecs::EcsWorld ecs_;
  tarnwell::core::EventBus bus_;
  std::unique_ptr<engine::ecs::EcsSystems> systems_;
  std::vector<engine::scene::Ref<engine::scene::Transform>> points_;
};

// The library may call this function several times while it settles on an iteration count. The
// city is booted once, but a new PoliceScene is built on each call, before timing starts.
void BM_PoliceFrame(benchmark::State& state) {
  auto& city = ShippedCity::Get();
  if (!city.Ready()) {
    state.SkipWithError("the City level did not load");
    return;
  }
  PoliceScene police(city, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // These frames run outside the timed loop, so one-off setup work in the systems does not distort
  // the average.
  for (int i = 0; i < 10; ++i) police.Frame();  // the stage chosen, the spawners filled
  for (auto _ : state) police.Frame();
}
// The first argument is the number of police units, the second the number of humans.
BENCHMARK(BM_PoliceFrame)->Args({50, 200})->Unit(benchmark::kMicrosecond);

}  // namespace

// The registrations above do not load the game. It boots only when a selected benchmark first asks
// for the city.
BENCHMARK_MAIN();
