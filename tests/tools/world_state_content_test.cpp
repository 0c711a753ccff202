/*
 * Compares the roadworks entry in the game's JSON configuration with what the city generator
 * gives. One generated city feeds the spawn entry, the lanes and the prefab, so the way point
 * names are looked up in lanes of the same city.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/citygen/citygen.h"
#include "tools/citygen/traffic.h"
#include "tools/citygen/world_state.h"

namespace tarnwell::tools::citygen {
namespace {

using J = nlohmann::ordered_json;

// Scans lane by lane and stops at the first match; a lane without points or a point without a name
// throws from at().
bool HasPoint(const J& lanes, const std::string& name) {
  for (const J& lane : lanes) {
    for (const J& point : lane.at("points")) {
      if (point.at("name") == name) return true;
    }
  }
  return false;
}

// The shipped configuration holds the generator's roadworks entry, whose way points are the
// city's and whose centre lies between them.
TEST(WorldStateContent, TheConfiguredRoadworksMatchTheCity) {
  const City city = GenerateCity();
  const J entry = RoadworksSpawnData(city);
  std::ifstream in(std::string(TARNWELL_ASSETS_DIR) + "/resources/Configs/GameConfig.json");
  const J config = J::parse(in);
  const J& spawnData = config.at("WorldObjectsStateConfig").at("SpawnData");
  ASSERT_EQ(spawnData.size(), 1u);
  // The ordered JSON type compares keys in their stored order, so the entry must match in key
  // order too.
  EXPECT_EQ(spawnData[0], entry);
  const J lanes = CityLanes(city);
  for (const J& name : entry.at("BlockWaypoints").at("names")) {
    EXPECT_TRUE(HasPoint(lanes, name.get<std::string>())) << name;
  }
  const J prefab = RoadworksPrefabDocument(city);
  const J& barrier = prefab.at("objects")[0];
  EXPECT_EQ(barrier.at("components")[0].at("type"), "MonoEntity");
  EXPECT_FALSE(barrier.contains("transform")) << "the root stands at the origin";
}

}  // namespace
}  // namespace tarnwell::tools::citygen
