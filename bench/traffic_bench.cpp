// The traffic package's step (spawn and take-back checks, driving, distance keeping, lights and
// placing every car object) on the City's lanes, without physics.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/traffic/car.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_component.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vehicles/ai_car_chase_system.h"
#include "tests/engine/nav/nav_fixture.h"
#include "tools/citygen/citygen.h"
#include "tools/citygen/traffic.h"

namespace cg = tarnwell::tools::citygen;
namespace et = engine::traffic;
using engine::scene::GameObject;
using engine::scene::Ref;

namespace {

// The lanes and lights of the shipped City, as the level file has them.
void CityLanes(const cg::City& city, std::vector<et::TrafficLane>* lanes,
               std::vector<et::TrafficCrossing>* crossings) {
  *lanes = nlohmann::json::parse(cg::CityLanes(city).dump()).get<std::vector<et::TrafficLane>>();
  *crossings =
      nlohmann::json::parse(cg::CityCrossings(city).dump()).get<std::vector<et::TrafficCrossing>>();
}

// Sets up the traffic around a fixed point in the city and times single steps of 0.02 s. The world
// itself is not ticked.
void BM_TrafficTick(benchmark::State& state) {
  // Static, so the city is generated once and shared by the runs with 20, 50 and 100 vehicles. It
  // is constant because each run reads it.
  static const cg::City city = cg::GenerateCity();
  engine::scene::World world;
  auto sedan = world.CreateTemplate("Sedan");
  sedan->AddComponent<et::TrafficCar>();
  auto follower = GameObject::Create(world, "TrafficCenter");
  // The midpoint of the city's extents. The follower stays there, so cars are spawned and taken
  // back around an unchanging place.
  follower->GetTransform().SetPosition((city.ExtentMin + city.ExtentMax) * 0.5f);
  auto traffic = GameObject::Create(world, "Traffic")->AddComponent<et::TrafficComponent>();
  std::vector<et::TrafficLane> lanes;
  std::vector<et::TrafficCrossing> crossings;
  CityLanes(city, &lanes, &crossings);
  // The lanes and crossings are moved into the component, and both local lists are not used after
  // this.
  traffic->SetLanes(std::move(lanes), std::move(crossings));
  traffic->SetVehicleTemplates({sedan});
  const int vehicles = static_cast<int>(state.range(0));
  traffic->SetMaxVehicleCount(vehicles);
  traffic->StartTraffic(Ref<engine::scene::Transform>(&follower->GetTransform()));
  traffic->SetDensity(vehicles);
  // 500 steps of 0.02 s are 10 simulated seconds, so the timed steps see moving traffic and not
  // the first wave of spawning.
  for (int i = 0; i < 500; ++i) traffic->Step(0.02f);  // fill the streets and get going
  for (auto _ : state) traffic->Step(0.02f);
  // The number of cars really driven can be lower than the number asked for, so it is reported
  // beside the time.
  state.counters["driven"] = traffic->DrivenCount();
  state.counters["edges"] = traffic->Simulation()->Graph().EdgeCount();
}
BENCHMARK(BM_TrafficTick)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// The chase on the City's footprint: its streets and crossings on area 3, its blocks and
// buildings as boxes; one route from one corner of the streets to the other, and a frame of the
// chase system with ten police cars spread over them (planning included, no physics).
struct ChaseCity {
  engine::scene::World world;
  engine::ecs::EcsWorld ecs;
  tarnwell::core::ecs::car::ai::AiCarChaseSystem chase;
  std::vector<glm::vec3> crossings;  // their centres on the street top

  // Builds the navigation mesh from the city's boxes before a path can be asked for, and hands the
  // chase system its services directly, since no systems list does it here.
  ChaseCity() {
    static const cg::City city = cg::GenerateCity();
    std::vector<engine::nav::NavMeshBuildSource> sources;
    for (const cg::Placement& p : city.Placements) {
      // Four kinds of placement matter: streets and crossings get area 3, blocks and buildings
      // area 0. Anything else is left out of the mesh.
      const bool street = p.What == cg::Kind::Street || p.What == cg::Kind::Crossing;
      if (!street && p.What != cg::Kind::Block && p.What != cg::Kind::Building) continue;
      sources.push_back(nav_test::BoxSource(p.Min, p.Max, street ? 3 : 0));
      // Remembered as the places where the benchmarks put cars and the monster. The functions
      // below index or dereference this list, so the city must have at least one crossing.
      if (p.What == cg::Kind::Crossing) crossings.push_back((p.Min + p.Max) * 0.5f);
    }
    engine::nav::NavSystem::For(world).SetNavMeshData(
        engine::nav::NavMeshData::Build(sources, engine::nav::NavMeshBuildSettings{}));
    const std::vector<engine::ecs::EcsInjectObject> objects = {
        engine::ecs::EcsInjectObject::Of(&world.GetTime()),
        engine::ecs::EcsInjectObject::Of(&world)};
    engine::ecs::EcsInjector in(ecs, objects);
    chase.Inject(in);
  }

  // A police car on the street at `at`, facing +z.
  int Car(const glm::vec3& at) {
    namespace car = tarnwell::core::ecs::car;
    // A car needs three components on one entity: the object with its transform, the car itself,
    // and the driver's settings that the chase works with.
    const int e = ecs.NewEntity();
    auto go = GameObject::Create(world, "Police Car");
    go->GetTransform().SetPosition(at);
    auto& object = ecs.GetPool<tarnwell::core::ecs::common::GameObjectComp>().Add(e);
    object.GameObject = go;
    object.Transform = Ref<engine::scene::Transform>(&go->GetTransform());
    ecs.GetPool<car::CarComp>().Add(e).Car = go->AddComponent<et::Car>();
    car::ai::AiCarComp& ai = ecs.GetPool<car::ai::AiCarComp>().Add(e);
    ai.AccelerationController = PID(15, 0.1f, 0);
    ai.SteeringController = PID(4, 0.1f, 0);
    ai.SeekerOffset = {0, 0, 2.5f};
    ai.AngleNormalizer = 5;
    ai.DistanceNormalizer = 10;
    ai.StuckDistanceThresh = 0.5f;
    ai.MaxTurnDistance = 7;
    return e;
  }
};

void BM_ChasePlan(benchmark::State& state) {
  ChaseCity city;
  // Compares x + z, which picks opposite corners along the diagonal: (10, 20) with a sum of 30
  // comes before (50, 5) with 55.
  const auto [low, high] = std::minmax_element(
      city.crossings.begin(), city.crossings.end(),
      [](const glm::vec3& a, const glm::vec3& b) { return a.x + a.z < b.x + b.z; });
  const int e = city.Car(*low);
  // The reference is held through the whole loop, which works because no further car is added to
  // the pool meanwhile.
  auto& ai = city.ecs.GetPool<tarnwell::core::ecs::car::ai::AiCarComp>().Get(e);
  for (auto _ : state) {
    // Calls the planner directly with the same start and goal in each iteration, so the rest of
    // the system's frame is not in the figure.
    benchmark::DoNotOptimize(city.chase.TryRecalculateCarPath(ai, e, *high));
  }
  // Reported as 1 for a complete path and 0 otherwise, so a quick result from a route that stops
  // short can be recognized. The metres are the straight line between the corners and not the
  // length of the route.
  state.counters["complete"] = ai.Path->status == engine::nav::NavMeshPathStatus::PathComplete;
  state.counters["corners"] = static_cast<double>(ai.Path->corners.size());
  state.counters["metres"] = glm::distance(*low, *high);
}
BENCHMARK(BM_ChasePlan)->Unit(benchmark::kMicrosecond);

void BM_ChaseFrame(benchmark::State& state) {
  ChaseCity city;
  const int cars = static_cast<int>(state.range(0));
  for (int i = 0; i < cars; ++i) {
    // Spread over the crossings, each a route of its own to the monster.
    const glm::vec3& at = city.crossings[static_cast<std::size_t>(i * 7) % city.crossings.size()];
    city.Car(at);
  }
  // The monster is an entity with an object and a PlayerComp, placed at the crossing in the middle
  // of the list. It does not move, so the cars' goal stays the same.
  const int player = city.ecs.NewEntity();
  auto monster = GameObject::Create(city.world, "Monster");
  monster->GetTransform().SetPosition(city.crossings[city.crossings.size() / 2]);
  auto& object = city.ecs.GetPool<tarnwell::core::ecs::common::GameObjectComp>().Add(player);
  object.GameObject = monster;
  object.Transform = Ref<engine::scene::Transform>(&monster->GetTransform());
  city.ecs.GetPool<tarnwell::core::ecs::player::PlayerComp>().Add(player);
  // Stays empty and serves as the argument that Run asks for. The chase system got its services in
  // the constructor of ChaseCity.
  engine::ecs::EcsSystems systems(city.ecs);
  for (auto _ : state) {
    // The chase reads the world's time, so the world has to tick for it to advance. That tick is
    // part of the measured frame.
    city.world.Tick(1.0 / 60.0);
    city.chase.Run(systems);
  }
  state.counters["cars"] = cars;
  int routed = 0;
  // Counts the cars that ended with a usable route. The pointer is tested first, as a car may have
  // no path yet, and a partial path counts too.
  for (int e : city.ecs.Filter<engine::ecs::Inc<tarnwell::core::ecs::car::ai::AiCarComp>>()) {
    const auto& ai = city.ecs.GetPool<tarnwell::core::ecs::car::ai::AiCarComp>().Get(e);
    routed += ai.Path && ai.Path->status != engine::nav::NavMeshPathStatus::PathInvalid ? 1 : 0;
  }
  state.counters["routed"] = routed;
}
BENCHMARK(BM_ChaseFrame)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
