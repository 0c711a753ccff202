#include <gtest/gtest.h>

#include <map>

#include <glm/geometric.hpp>

#include "tools/citygen/citygen.h"
#include "tools/citygen/people.h"
#include "tools/citygen/pond.h"
#include "tools/voxelgen/humanoid.h"

namespace cg = tarnwell::tools::citygen;

namespace {

using J = nlohmann::ordered_json;

const J* Named(const J& list, const std::string& name) {
  for (const auto& o : list) {
    if (o.value("name", "") == name) return &o;
  }
  return nullptr;
}

glm::vec3 PositionOf(const J& object) {
  const auto& p = object.at("transform").at("position");
  return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

TEST(CityPeople, TheSidewalkGraphRingsEveryBlockAndCrossesTheStreets) {
  const cg::City city = cg::GenerateCity();
  const auto graph = cg::SidewalkGraph(city);
  int blocks = 0;
  for (const auto& p : city.Placements) blocks += p.What == cg::Kind::Block ? 1 : 0;
  ASSERT_EQ(graph.size(), static_cast<std::size_t>(blocks * 12));
  const float side = [&] {
    for (const auto& p : city.Placements) {
      if (p.What == cg::Kind::Block) return p.Max.x - p.Min.x;
    }
    return 0.0f;
  }();
  int crossings = 0;
  for (std::size_t i = 0; i < graph.size(); ++i) {
    const auto& w = graph[i];
    ASSERT_GE(w.Next.size(), 2u) << i;
    for (int n : w.Next) {
      // A few seconds' walk: no link is longer than a third of a block's side plus a street.
      const float d = glm::distance(w.Position, graph[static_cast<std::size_t>(n)].Position);
      EXPECT_GT(d, 0.0f);
      EXPECT_LT(d, 0.45f * side) << i << " -> " << n;
      // Links go both ways, so nobody is led into a dead end.
      const auto& back = graph[static_cast<std::size_t>(n)].Next;
      EXPECT_NE(std::find(back.begin(), back.end(), static_cast<int>(i)), back.end());
    }
    crossings += static_cast<int>(w.Next.size()) - 2;
  }
  // Each street between two blocks is crossed at both of its ends, both ways.
  const int streets = 2 * 3 * 2;  // 3 x 3 blocks: 2 x 3 inner streets each way
  EXPECT_EQ(crossings, streets * 2 * 2);
}

// Spawners of the pooled pedestrians stand in waypoints, one on every block side, all figures
// weighted in; the park's patrol is the one person placed for good.
TEST(CityPeople, SpawnersStandInWaypointsAndOnePersonPatrolsTheParkForGood) {
  const cg::City city = cg::GenerateCity();
  const J& objects = city.Scene.at("objects");
  const J* people = Named(objects, "People");
  ASSERT_NE(people, nullptr);
  const J* waypoints = Named(people->at("children"), "WayPoints");
  const J* spawners = Named(people->at("children"), "Spawners");
  const J* walkers = Named(people->at("children"), "Pedestrians");
  ASSERT_TRUE(waypoints && spawners && walkers);
  std::map<int, const J*> byId;
  for (const auto& w : waypoints->at("children")) byId[w.at("id").get<int>()] = &w;
  for (const auto& w : waypoints->at("children")) {
    const auto& components = w.at("components");
    EXPECT_TRUE(components[1].at("isTrigger").get<bool>());
    EXPECT_EQ(components[2].at("type"), "OnTriggerEnterChecker");
    for (const auto& next : components[3].at("Value").at("nextPoints")) {
      EXPECT_TRUE(byId.count(next.at("ref").get<int>())) << w.at("name");
    }
  }
  ASSERT_EQ(spawners->at("children").size(), byId.size() / 3);  // one per side of 12 waypoints
  for (const auto& s : spawners->at("children")) {
    EXPECT_TRUE(s.at("components")[0].at("autoMake").get<bool>());
    const J& data = s.at("components")[1].at("Value").at("SpawnerData");
    EXPECT_GT(data.at("NpcCountLimit").get<int>(), 0);
    ASSERT_EQ(data.at("Prefabs").size(), static_cast<std::size_t>(cg::kHumanPrefabs));
    for (const auto& p : data.at("Prefabs")) {
      EXPECT_EQ(
          p.at("Prefab").at("asset").get<std::string>().rfind("Prefabs/People/Pedestrian_", 0), 0u);
      EXPECT_GT(p.at("Weight").get<int>(), 0);
    }
    bool inWaypoint = false;
    for (const auto& [id, w] : byId)
      inWaypoint |= glm::distance(PositionOf(*w), PositionOf(s)) < 1e-3f;
    EXPECT_TRUE(inWaypoint) << s.at("name");
  }
  ASSERT_EQ(walkers->at("children").size(), 1u);
  const J& patrol = walkers->at("children")[0];
  std::map<std::string, const J*> components;
  for (const auto& c : patrol.at("components")) components[c.at("type")] = &c;
  EXPECT_TRUE(components.count("PatrolLink") && components.count("KeepLoadedLink"));
  EXPECT_EQ(components.at("NavMeshAgent")->at("areaMask").get<int>() & (1 << cg::kPondArea), 0)
      << "nobody walks on water";
}

TEST(CityPeople, TheCityIsBakedWalkableWithStreetsInTheirOwnArea) {
  const cg::City city = cg::GenerateCity();
  const J* cityObject = Named(city.Scene.at("objects"), "City");
  ASSERT_NE(cityObject, nullptr);
  EXPECT_EQ(cityObject->at("components")[0].at("type"), "NavMeshSurface");
  EXPECT_TRUE(cityObject->at("components")[0].at("buildOnLoad").get<bool>());
  const J* streets = Named(cityObject->at("children"), "Streets");
  const J* cars = Named(cityObject->at("children"), "Parked Cars");
  const J* carParks = Named(cityObject->at("children"), "Car Parks");
  ASSERT_TRUE(streets && cars && carParks);
  EXPECT_EQ(streets->at("components")[0].at("area"), 3);
  EXPECT_TRUE(cars->at("components")[0].at("ignore").get<bool>());
  // The bake leaves the cars out: walkers keep off the floors they stand on.
  const int carParkArea = carParks->at("components")[0].at("area");
  EXPECT_EQ(tarnwell::tools::voxelgen::kPedestrianAreaMask & (1 << carParkArea), 0);
}

}  // namespace
