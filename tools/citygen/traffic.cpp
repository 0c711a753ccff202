/*
 * Turns the city's crossings into the level's traffic: lanes of way points, light phases, and a
 * police car on a fixed loop. Crossings first gives each crossing a grid index, and streets are
 * then inferred from it: two neighbouring indices that both exist are joined by one. Lanes and
 * lights refer to way points by name only, so CityLanes and CityCrossings must go by the same
 * index and the same test for an incoming street. AddTraffic puts the results together and appends
 * them to the level's objects.
 */
#include "tools/citygen/traffic.h"

#include <algorithm>
#include <map>
#include <string>

#include <glm/vec2.hpp>

#include "tools/citygen/city_objects.h"
#include "tools/voxelgen/car.h"

namespace tarnwell::tools::citygen {

namespace {

using J = nlohmann::ordered_json;

constexpr float kApproach = 6.0f;  // stop line and exit, from a crossing's centre
constexpr float kKeepRight = 2.0f;
constexpr float kGreen = 12.0f;  // seconds per light phase
constexpr int kMaxVehicles = 30;
// The patrol car starts this far past the first crossing of its loop.
constexpr float kPatrolStart = 12.0f;

// Headings: 0 +x, 1 +z, 2 -x, 3 -z.
const glm::ivec2 kHeading[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

// The table's y is the world's z. The heading must be 0 to 3, as it indexes the table directly.
glm::vec3 Heading(int d) {
  return {static_cast<float>(kHeading[d].x), 0.0f, static_cast<float>(kHeading[d].y)};
}

// Right of a heading in the left-handed frame: +x for +z.
glm::vec3 Right(int d) {
  // For heading 0, +x, this gives (0, 0, -1), so cars going +x keep to the low z side of the
  // street.
  const glm::vec3 h = Heading(d);
  return {h.z, 0.0f, -h.x};
}

// These names are the only links between way points. RoadworksSpawnData also spells out
// "out_0_0_0" and "in_1_0_0", so a change of format has to be made there too.
std::string Name(const char* kind, int i, int j, int d) {
  return std::string(kind) + "_" + std::to_string(i) + "_" + std::to_string(j) + "_" +
         std::to_string(d);
}

// Crossing centres on the street top by grid index.
struct Crossings {
  // Ordered by i, then j, so lanes and crossings are written in the same order on every run.
  std::map<std::pair<int, int>, glm::vec3> centre;
  int countX = 0, countZ = 0;

  // Works in two passes: the first collects the distinct x and z starts, the second turns each
  // crossing's start into its place in those sorted lists. Starts at x 0, 40 and 80 become columns
  // 0, 1 and 2. They are compared exactly, so crossings of one column must have the very same
  // Min.x, and those of one row the same Min.z.
  explicit Crossings(const City& city) {
    std::vector<float> xs, zs;
    for (const Placement& p : city.Placements) {
      if (p.What != Kind::Crossing) continue;
      xs.push_back(p.Min.x);
      zs.push_back(p.Min.z);
    }
    auto unique = [](std::vector<float>& v) {
      std::sort(v.begin(), v.end());
      // std::unique drops only neighbouring equals, so the sort has to come first.
      v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    unique(xs);
    unique(zs);
    countX = static_cast<int>(xs.size());
    countZ = static_cast<int>(zs.size());
    for (const Placement& p : city.Placements) {
      if (p.What != Kind::Crossing) continue;
      const int i = static_cast<int>(std::find(xs.begin(), xs.end(), p.Min.x) - xs.begin());
      const int j = static_cast<int>(std::find(zs.begin(), zs.end(), p.Min.z) - zs.begin());
      centre[{i, j}] = {(p.Min.x + p.Max.x) / 2, p.Max.y, (p.Min.z + p.Max.z) / 2};
    }
  }
  // An index off the grid, such as -1, simply gives false, so callers can ask for neighbours
  // without checking the edges.
  bool Has(int i, int j) const { return centre.contains({i, j}); }
  // Throws std::out_of_range for a crossing that does not exist.
  const glm::vec3& At(int i, int j) const { return centre.at({i, j}); }
};

J Point(const std::string& name, const glm::vec3& at, J next) {
  J p = {{"name", name}, {"position", Vec(at)}};
  // A way point with nowhere to go on to is written without the key, not with an empty list.
  if (!next.empty()) p["next"] = std::move(next);
  return p;
}

// A vector inside a link's value is an object.
J Xyz(const glm::vec3& v) {
  return {{"x", Round(v.x)}, {"y", Round(v.y)}, {"z", Round(v.z)}};
}

// For block (1, 1) the corners are (2, 2), (2, 1), (1, 1) and (1, 2), right turns all the way. All
// four crossings must exist, or At throws.
J PatrolCar(const Crossings& c) {
  const int i = kPatrolBlockX, j = kPatrolBlockZ;
  // Round the block: along +x on its far side, then -z, -x and +z back.
  const glm::ivec2 loop[4] = {{i + 1, j + 1}, {i + 1, j}, {i, j}, {i, j + 1}};
  J points = J::array();
  for (const auto& corner : loop) {
    points.push_back({{"position", Xyz(c.At(corner.x, corner.y))}, {"speed", 8}, {"time", 0}});
  }
  // On the leg from the loop's last corner to its first, 12 m along +x and 2 m to the right. The
  // yaw of 90 degrees below faces the car that way.
  const glm::vec3 start = c.At(i, j + 1) + Heading(0) * kPatrolStart + Right(0) * kKeepRight;
  // The chase driver of a police car.
  const J driver = {{"AccelerationController", {{"Kp", 15}, {"ki", 0.1}, {"Kd", 0}}},
                    {"SteeringController", {{"Kp", 4}, {"ki", 0.1}, {"Kd", 0}}},
                    {"SeekerOffset", {{"x", 0}, {"y", 0}, {"z", 2.5}}},
                    {"AngleNormalizer", 5},
                    {"DistanceNormalizer", 10},
                    {"StuckDistanceThresh", 0.5},
                    {"MaxTurnDistance", 7}};
  return {{"name", "Patrol Car"},
          {"prefab", voxelgen::kPoliceCarPrefab},
          {"transform", {{"position", Vec(start)}, {"euler", {0, 90, 0}}}},
          {"components",
           {{{"type", "AiCarLink"}, {"Value", driver}},
            {{"type", "PatrolLink"}, {"Value", {{"points", points}, {"loop", true}}}}}}};
}

}  // namespace

J CityLanes(const City& city) {
  const Crossings c(city);
  J lanes = J::array();
  for (const auto& [index, centre] : c.centre) {
    const auto [i, j] = index;
    J points = J::array();
    for (int d = 0; d < 4; ++d) {
      const glm::ivec2 h = kHeading[d];
      // Heading d arrives from the crossing one step back: at (1, 0), heading 0 needs crossing (0,
      // 0).
      if (c.Has(i - h.x, j - h.y)) {  // a street comes in from behind
        J next = J::array();
        for (int out = 0; out < 4; ++out) {
          // (d + 2) % 4 is the opposite heading, so a car arriving along +x is never sent back
          // along -x.
          if (out != (d + 2) % 4 && c.Has(i + kHeading[out].x, j + kHeading[out].y)) {
            next.push_back(Name("out", i, j, out));
          }
        }
        points.push_back(Point(Name("in", i, j, d),
                               centre - Heading(d) * kApproach + Right(d) * kKeepRight, next));
      }
      // The stop line named here is sure to exist: seen from the next crossing, this one is the
      // crossing behind.
      if (c.Has(i + h.x, j + h.y)) {  // and one goes out ahead
        points.push_back(Point(Name("out", i, j, d),
                               centre + Heading(d) * kApproach + Right(d) * kKeepRight,
                               J::array({Name("in", i + h.x, j + h.y, d)})));
      }
    }
    lanes.push_back({{"name", "Crossing_" + std::to_string(i) + "_" + std::to_string(j)},
                     {"points", std::move(points)}});
  }
  return lanes;
}

J CityCrossings(const City& city) {
  const Crossings c(city);
  J crossings = J::array();
  for (const auto& [index, centre] : c.centre) {
    const auto [i, j] = index;
    J green[2] = {J::array(), J::array()};
    for (int d = 0; d < 4; ++d) {
      // Headings 0 and 2 run along x and 1 and 3 along z, so the remainder picks the phase and
      // opposite directions get green together.
      if (c.Has(i - kHeading[d].x, j - kHeading[d].y)) green[d % 2].push_back(Name("in", i, j, d));
    }
    crossings.push_back({{"name", "Crossing_" + std::to_string(i) + "_" + std::to_string(j)},
                         {"phases",
                          {{{"duration", kGreen}, {"green", green[0]}},
                           {{"duration", kGreen}, {"green", green[1]}}}}});
  }
  return crossings;
}

// The crossing given must be the street's end with the lower index. For block (1, 1) the streets
// are (1, 1) and (1, 2) along x, and (1, 1) and (2, 1) along z.
bool OnPatrolLoop(int i, int j, bool alongX) {
  const int bi = kPatrolBlockX, bj = kPatrolBlockZ;
  return alongX ? i == bi && (j == bj || j == bj + 1) : j == bj && (i == bi || i == bi + 1);
}

void AddTraffic(const City& city, J& objects) {
  J templates = J::array();
  // One template for each car colour, so a new colour joins the traffic without a change here.
  for (int k = 0; k < static_cast<int>(voxelgen::CarColours().size()); ++k) {
    templates.push_back({{"asset", voxelgen::CarPrefabPath(k)}});
  }
  // Ids of the traffic object's components in the level file.
  constexpr int kTrafficEntity = 9060, kTrafficComponent = 9061;
  objects.push_back(
      {{"name", "Traffic"},
       {"components",
        {{{"id", kTrafficEntity}, {"type", "MonoEntity"}, {"autoMake", true}},
         {{"type", "TrafficLink"}, {"Value", {{"TrafficComponent", {{"ref", kTrafficComponent}}}}}},
         {{"id", kTrafficComponent},
          {"type", "TrafficComponent"},
          {"lanes", CityLanes(city)},
          {"crossings", CityCrossings(city)},
          {"vehicleTemplates", templates},
          {"maxVehicles", kMaxVehicles}}}}});
  objects.push_back(PatrolCar(Crossings(city)));
}

}  // namespace tarnwell::tools::citygen
