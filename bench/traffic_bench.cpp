// The traffic package's step (spawn and take-back checks, driving, distance keeping, lights and
// placing every car object) on the City's lanes, without physics.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_component.h"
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

void BM_TrafficTick(benchmark::State& state) {
  static const cg::City city = cg::GenerateCity();
  engine::scene::World world;
  auto sedan = world.CreateTemplate("Sedan");
  sedan->AddComponent<et::TrafficCar>();
  auto follower = GameObject::Create(world, "TrafficCenter");
  follower->GetTransform().SetPosition((city.ExtentMin + city.ExtentMax) * 0.5f);
  auto traffic = GameObject::Create(world, "Traffic")->AddComponent<et::TrafficComponent>();
  std::vector<et::TrafficLane> lanes;
  std::vector<et::TrafficCrossing> crossings;
  CityLanes(city, &lanes, &crossings);
  traffic->SetLanes(std::move(lanes), std::move(crossings));
  traffic->SetVehicleTemplates({sedan});
  const int vehicles = static_cast<int>(state.range(0));
  traffic->SetMaxVehicleCount(vehicles);
  traffic->StartTraffic(Ref<engine::scene::Transform>(&follower->GetTransform()));
  traffic->SetDensity(vehicles);
  for (int i = 0; i < 500; ++i) traffic->Step(0.02f);  // fill the streets and get going
  for (auto _ : state) traffic->Step(0.02f);
  state.counters["driven"] = traffic->DrivenCount();
  state.counters["edges"] = traffic->Simulation()->Graph().EdgeCount();
}
BENCHMARK(BM_TrafficTick)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
