// The optimisation area's costs: one frame of its systems over a busy level, and the draw calls
// of the city seen across it with the distance switch on or off.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/police/police_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/world/disable_by_distance_system.h"
#include "gameplay/world/optimisation_visibility_system.h"
#include "gameplay/world/unload_off_sight_system.h"
#include "gameplay/world/unload_out_camera_system.h"
#include "gameplay/world/unload_system.h"
#include "tools/citygen/city_view.h"

namespace ce = tarnwell::core::ecs;
namespace er = engine::render;
namespace es = engine::scene;

namespace {

// Step handed to world.Tick in the per-frame benchmark. The city benchmark never ticks its world,
// so this value plays no part there.
constexpr double kFrame = 1.0 / 60.0;

// Makes an entity whose record ties it to a scene object, and returns the id so that callers can
// add the component that gives it a role. The reference is taken by value, so a caller's own copy
// stays usable afterwards.
int ObjectEntity(engine::ecs::EcsWorld& ecs, es::Ref<es::GameObject> go) {
  const int entity = ecs.NewEntity();
  auto& record = ecs.GetPool<ce::common::GameObjectComp>().Add(entity);
  // The transform is read through go, so this has to come before go is moved into the record on
  // the next line.
  record.Transform = es::Ref<es::Transform>(&go->GetTransform());
  record.GameObject = std::move(go);
  return entity;
}

// Builds the five systems in the one arrangement both benchmarks share. Config, time, world and
// rig are injected as raw pointers, so they must outlive the returned object. Both callers declare
// it after them, and it is therefore destroyed first.
std::unique_ptr<engine::ecs::EcsSystems> OptimisationSystems(
    engine::ecs::EcsWorld& ecs, tarnwell::core::configs::GameConfig& config, es::World& world,
    tarnwell::camera::CameraRig& rig) {
  auto systems = std::make_unique<engine::ecs::EcsSystems>(ecs);
  systems->Add<ce::optimization::OffSightSystem>()
      .Add<ce::optimization::UnloadSystem>()
      .Add<ce::optimization::VisibilitySystem>()
      .Add<ce::optimization::DisableByDistanceSystem>()
      .Add<ce::optimization::UnloadOutCameraSystem>();
  // The pointers are injected before Init, so they are already in place when the systems are
  // initialised.
  systems->Inject(&config, &world.GetTime(), &world, &rig);
  systems->Init();
  return systems;
}

// 2000 distance-marked objects in a square around a moving monster, 100 police units and 50
// cars spread in and out of view; nothing stays out long enough to be unloaded.
void BM_OptimisationFrame(benchmark::State& state) {
  // Locals die in reverse order of declaration: the systems first, then the entities, and the
  // world last, after the records that refer to its objects.
  es::World world;
  world.Scenes().CreateScene("Level");
  engine::ecs::EcsWorld ecs;
  tarnwell::core::configs::GameConfig config;
  // Each frame advances the clock by a sixtieth of a second, so a limit of 1e9 stays out of reach.
  // Objects unloaded during a run would leave later frames with less work than earlier ones.
  config.EnemiesConfig.UnloadOutCameraTimer = 1e9f;
  auto rigObject = es::GameObject::Create(world, "Rig");
  auto rig = rigObject->AddComponent<tarnwell::camera::CameraRig>();
  rig->Camera = rigObject->AddComponent<er::Camera>();
  for (int i = 0; i < 2000; ++i) {
    auto go = es::GameObject::Create(world, "Prop");
    // A grid of 45 columns, 4 units apart, starting at -90. The last object, i = 1999, is in
    // column 19 of row 44 and lands at x = -14, z = 86.
    go->GetTransform().SetPosition({(i % 45) * 4.0f - 90.0f, 0.0f, (i / 45) * 4.0f - 90.0f});
    ecs.GetPool<ce::optimization::DisableByDistanceComp>().Add(ObjectEntity(ecs, go));
  }
  for (int i = 0; i < 150; ++i) {
    auto go = es::GameObject::Create(world, i < 100 ? "Police" : "Car");
    // Fifteen columns, 8 units apart, covering x from -60 to 52 and z from -40 to 32. The first
    // car, i = 100, is in column 10 of row 6, at x = 20, z = 8.
    go->GetTransform().SetPosition({(i % 15) * 8.0f - 60.0f, 0.0f, (i / 15) * 8.0f - 40.0f});
    const int entity = ObjectEntity(ecs, go);
    if (i < 100) {
      ecs.GetPool<ce::police::PoliceUnitComp>().Add(entity);
    } else {
      ecs.GetPool<ce::car::CarComp>().Add(entity);
    }
  }
  auto monster = es::GameObject::Create(world, "Monster");
  ecs.GetPool<ce::player::PlayerComp>().Add(ObjectEntity(ecs, monster));
  auto systems = OptimisationSystems(ecs, config, world, *rig);
  int frame = 0;
  for (auto _ : state) {
    // The monster moves half a unit a frame from -50 to 49.5, then jumps back to -50 on frame 200.
    // Its distance to the props therefore keeps changing, and the distance system does not see the
    // same picture every frame.
    monster->GetTransform().SetPosition({(frame++ % 200) * 0.5f - 50.0f, 0.0f, 0.0f});
    // The tick lies inside the timed loop, so the world's own per-frame cost is part of the
    // reported figure along with the systems.
    world.Tick(kFrame);
    systems->Run();
  }
}
BENCHMARK(BM_OptimisationFrame)->Unit(benchmark::kMicrosecond);

// The city from its overview camera on the null backend. With the switch on, every placed
// object carries the distance mark and the monster stands at the city's spawn point.
void BM_CityDraws(benchmark::State& state, bool on) {
  es::World world;
  auto backend = er::CreateNullBackend(1280, 720);
  er::RenderSystem render(world, *backend);
  const auto city = tarnwell::tools::citygen::GenerateCity();
  tarnwell::tools::citygen::PlaceCityMeshes(world, city);
  tarnwell::tools::citygen::AddCityCamera(world, city);
  es::GameObject::Create(world, "Sun")->AddComponent<er::Light>();
  engine::ecs::EcsWorld ecs;
  tarnwell::core::configs::GameConfig config;
  auto rigObject = es::GameObject::Create(world, "Rig");
  auto rig = rigObject->AddComponent<tarnwell::camera::CameraRig>();
  // The rig borrows the camera that AddCityCamera put in the world, so that call has to come
  // first. The systems then judge by the same view that is rendered.
  rig->Camera = world.FindObjectOfType<er::Camera>();
  if (on) {
    for (const auto& p : city.Placements) {
      // A placement whose name finds no object is skipped. With the switch off this loop does not
      // run, and the monster is the only entity the systems have.
      if (auto go = world.Find(p.Name)) {
        ecs.GetPool<ce::optimization::DisableByDistanceComp>().Add(ObjectEntity(ecs, go));
      }
    }
  }
  auto monster = es::GameObject::Create(world, "Monster");
  monster->GetTransform().SetPosition(city.SpawnPosition);
  ecs.GetPool<ce::player::PlayerComp>().Add(ObjectEntity(ecs, monster));
  auto systems = OptimisationSystems(ecs, config, world, *rig);
  // One untimed pass of systems and rendering, so that the first switching of the objects and
  // other first-use costs stay out of the measurement.
  systems->Run();
  render.RenderFrame();
  for (auto _ : state) {
    systems->Run();
    render.RenderFrame();
  }
  // Taken from the last rendered frame, not averaged. Camera, monster and clock all stand still
  // during the loop.
  state.counters["draw_calls"] = render.LastFrame().drawCalls;
}
// The two captures appear in the results as BM_CityDraws/on and BM_CityDraws/off, so their times
// and draw_calls can be compared side by side.
BENCHMARK_CAPTURE(BM_CityDraws, on, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CityDraws, off, false)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, so this file has to be linked as a program of its own, apart from the other
// benchmarks.
BENCHMARK_MAIN();
