// The traffic package's step (spawn and take-back checks, driving, distance keeping, lights and
// placing every car object) on a lane grid the size of the City's streets, without physics.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_component.h"

namespace et = engine::traffic;
using engine::scene::GameObject;
using engine::scene::Ref;

namespace {

// The City: 3 x 3 blocks, streets every 36 m (4 x 4 crossings), every street both ways.
constexpr int kLines = 4;
constexpr float kPitch = 36.0f;
constexpr float kApproach = 6.0f;  // stop line and exit, from a crossing's centre
constexpr float kKeepRight = 2.0f;

// Directions: 0 +x, 1 +z, 2 -x, 3 -z.
const glm::vec3 kHeading[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};

std::string Name(const char* kind, int i, int j, int dir) {
  return std::string(kind) + "_" + std::to_string(i) + "_" + std::to_string(j) + "_" +
         std::to_string(dir);
}

bool Inside(int i, int j) {
  return i >= 0 && j >= 0 && i < kLines && j < kLines;
}

glm::vec3 Right(int dir) {
  const glm::vec3 h = kHeading[dir];
  return glm::vec3(h.z, 0.0f, -h.x);
}

// At each crossing, for each way in: a stop line that goes straight on or turns, and for each way
// out: an exit that runs down the street to the next crossing's stop line.
void CityLanes(std::vector<et::TrafficLane>* lanes, std::vector<et::TrafficCrossing>* crossings) {
  for (int i = 0; i < kLines; ++i) {
    for (int j = 0; j < kLines; ++j) {
      const glm::vec3 center(i * kPitch, 0.0f, j * kPitch);
      et::TrafficLane lane{"Crossing_" + std::to_string(i) + "_" + std::to_string(j), {}};
      et::TrafficCrossing crossing{lane.name, {{12.0f, {}}, {12.0f, {}}}};
      for (int dir = 0; dir < 4; ++dir) {
        const glm::vec3 h = kHeading[dir];
        const int pi = i - static_cast<int>(h.x), pj = j - static_cast<int>(h.z);
        if (Inside(pi, pj)) {  // a street comes in from that side
          et::TrafficWayPoint in{
              Name("in", i, j, dir), center - h * kApproach + Right(dir) * kKeepRight, {}};
          for (int out = 0; out < 4; ++out) {
            const glm::vec3 o = kHeading[out];
            if (out != (dir + 2) % 4 &&
                Inside(i + static_cast<int>(o.x), j + static_cast<int>(o.z))) {
              in.next.push_back(Name("out", i, j, out));
            }
          }
          crossing.phases[dir % 2].green.push_back(in.name);
          lane.points.push_back(std::move(in));
        }
        const int ni = i + static_cast<int>(h.x), nj = j + static_cast<int>(h.z);
        if (Inside(ni, nj)) {  // and goes out on the other
          lane.points.push_back(
              et::TrafficWayPoint{Name("out", i, j, dir),
                                  center + h * kApproach + Right(dir) * kKeepRight,
                                  {Name("in", ni, nj, dir)}});
        }
      }
      lanes->push_back(std::move(lane));
      crossings->push_back(std::move(crossing));
    }
  }
}

void BM_TrafficTick(benchmark::State& state) {
  engine::scene::World world;
  auto sedan = world.CreateTemplate("Sedan");
  sedan->AddComponent<et::TrafficCar>();
  auto follower = GameObject::Create(world, "TrafficCenter");
  follower->GetTransform().SetPosition(glm::vec3(1.5f * kPitch, 0.0f, 1.5f * kPitch));
  auto traffic = GameObject::Create(world, "Traffic")->AddComponent<et::TrafficComponent>();
  std::vector<et::TrafficLane> lanes;
  std::vector<et::TrafficCrossing> crossings;
  CityLanes(&lanes, &crossings);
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
