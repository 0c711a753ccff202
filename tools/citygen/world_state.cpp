#include "tools/citygen/world_state.h"

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

#include "tools/citygen/city_objects.h"

namespace tarnwell::tools::citygen {

namespace {

using J = nlohmann::ordered_json;

constexpr int kBarrierWidth = 7;    // voxels across the lane
constexpr float kKeepRight = 2.0f;  // the lanes' offset from the street's centre line, m
constexpr float kApproach = 6.0f;   // way points from a crossing's centre, m
constexpr float kHalfStreet = 4.0f;
constexpr float kIntoStreet = 9.5f;  // m into the street from the crossing's edge
// The saved level from which the road is open.
constexpr int kRoadworksUntilLevel = 3;

J Drawn(const std::string& name, const std::string& model, const glm::vec3& at) {
  return {{"name", name},
          {"transform", {{"position", Vec(at)}, {"scale", {kVoxelSize, kVoxelSize, kVoxelSize}}}},
          {"components",
           {{{"type", "VoxelsContainer"},
             {"Asset", {{"asset", model}}},
             {"updateMeshFilterOnStart", true},
             {"isColliderDisabled", true}},
            {{"type", "MeshFilter"}},
            {{"type", "MeshRenderer"}}}}};
}

// Crossing centres on the street top, by grid index from the city's south-west corner.
std::vector<std::pair<glm::ivec2, glm::vec3>> CrossingCentres(const City& city) {
  std::vector<std::pair<glm::ivec2, glm::vec3>> out;
  float minX = 1e9f, minZ = 1e9f, stepX = 0.0f;
  for (const Placement& p : city.Placements) {
    if (p.What != Kind::Crossing) continue;
    minX = std::min(minX, p.Min.x);
    minZ = std::min(minZ, p.Min.z);
  }
  for (const Placement& p : city.Placements) {
    if (p.What == Kind::Crossing && p.Min.x > minX && (stepX == 0.0f || p.Min.x - minX < stepX)) {
      stepX = p.Min.x - minX;
    }
  }
  for (const Placement& p : city.Placements) {
    if (p.What != Kind::Crossing) continue;
    const glm::ivec2 index(static_cast<int>(std::lround((p.Min.x - minX) / stepX)),
                           static_cast<int>(std::lround((p.Min.z - minZ) / stepX)));
    out.emplace_back(index, glm::vec3((p.Min.x + p.Max.x) / 2, p.Max.y, (p.Min.z + p.Max.z) / 2));
  }
  return out;
}

glm::vec3 CrossingCentre(const City& city, glm::ivec2 index) {
  for (const auto& [i, centre] : CrossingCentres(city)) {
    if (i == index) return centre;
  }
  return glm::vec3(0.0f);
}

// Where the barrier stands: halfway along the +x lane of the street east of crossing (0, 0).
glm::vec3 RoadworksCentre(const City& city) {
  const glm::vec3 out = CrossingCentre(city, {0, 0}) + glm::vec3(kApproach, 0, -kKeepRight);
  const glm::vec3 in = CrossingCentre(city, {1, 0}) + glm::vec3(-kApproach, 0, -kKeepRight);
  return (out + in) * 0.5f;
}

voxelgen::Grid BarrierModel() {
  // Striped boards on two trestles, across the lane.
  voxelgen::Grid g(2, 3, kBarrierWidth);
  const int32_t red = voxelgen::Color(210, 40, 30), white = voxelgen::Color(240, 240, 236);
  const int32_t leg = voxelgen::Color(70, 70, 74);
  voxelgen::FillBox(g, 0, 0, 0, 2, 2, 1, leg);
  voxelgen::FillBox(g, 0, 0, kBarrierWidth - 1, 2, 2, kBarrierWidth, leg);
  for (int z = 0; z < kBarrierWidth; ++z) {
    voxelgen::FillBox(g, 0, 2, z, 2, 3, z + 1, z % 2 ? white : red);
  }
  return g;
}

voxelgen::Grid TrafficLightModel() {
  voxelgen::Grid g(1, 9, 1);
  voxelgen::FillBox(g, 0, 0, 0, 1, 6, 1, voxelgen::Color(60, 62, 66));
  voxelgen::FillBox(g, 0, 6, 0, 1, 7, 1, voxelgen::Color(40, 200, 70));
  voxelgen::FillBox(g, 0, 7, 0, 1, 8, 1, voxelgen::Color(240, 180, 30));
  voxelgen::FillBox(g, 0, 8, 0, 1, 9, 1, voxelgen::Color(220, 40, 30));
  return g;
}

}  // namespace

std::vector<CityModel> WorldStateModels() {
  std::vector<CityModel> models;
  models.push_back({kRoadworksModel, BarrierModel()});
  models.push_back({kTrafficLightModel, TrafficLightModel()});
  return models;
}

J RoadworksPrefabDocument(const City& city) {
  // Across the lane a third of the way along the street (19 voxels in), the model's corner
  // where its middle is to stand.
  const glm::vec3 lane = RoadworksCentre(city);
  const float x = CrossingCentre(city, {0, 0}).x + kHalfStreet + kIntoStreet;
  const glm::vec3 at(x, lane.y, lane.z - kBarrierWidth / 2.0f * kVoxelSize);
  return {{"objects",
           {{{"name", "Roadworks"},
             {"components", {{{"type", "MonoEntity"}}}},
             {"children", {Drawn("Barrier", kRoadworksModel, at)}}}}}};
}

J RoadworksSpawnData(const City& city) {
  const std::string out = "out_0_0_0", in = "in_1_0_0";
  // Gone once the player level (saved level + 1) passes the last level of roadworks.
  const J gone = {{"$type", "PlayerLevelRestriction"}, {"level", kRoadworksUntilLevel + 1}};
  const glm::vec3 c = RoadworksCentre(city);
  return {{"ResourcePath", kRoadworksPrefab},
          {"BlockWaypoints",
           {{"use", true},
            {"names", {out, in}},
            {"position", {{"x", Round(c.x)}, {"y", Round(c.y)}, {"z", Round(c.z)}}}}},
          {"SpawnRestriction", J::array()},
          {"DestroyRestriction", J::array({gone})}};
}

void AddDressing(const City& city, J& objects) {
  J groups = J::array();
  const float lo = city.ExtentMin.x + 1.0f, hi = city.ExtentMax.x - 1.0f;
  for (const Placement& p : city.Placements) {
    if (p.What != Kind::Crossing) continue;
    J lights = J::array();
    // On the sidewalk corners diagonally across the crossing, where there is a sidewalk.
    const glm::vec3 corners[2] = {{p.Min.x - 1.0f, kVoxelSize, p.Min.z - 1.0f},
                                  {p.Max.x + 0.5f, kVoxelSize, p.Max.z + 0.5f}};
    for (const glm::vec3& at : corners) {
      if (at.x < lo || at.x > hi || at.z < city.ExtentMin.z + 1.0f ||
          at.z > city.ExtentMax.z - 1.0f) {
        continue;
      }
      lights.push_back(Drawn("Traffic Light", kTrafficLightModel, at));
    }
    if (lights.empty()) continue;
    groups.push_back({{"name", "Crossing Lights"}, {"children", lights}});
  }
  objects.push_back({{"name", "Dressing"},
                     {"components", {{{"type", "FlattenHierarchy"}}}},
                     {"children", groups}});
}

}  // namespace tarnwell::tools::citygen
