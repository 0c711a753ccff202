#include "tools/citygen/districts.h"

#include <string>

#include "tools/citygen/city_objects.h"

namespace tarnwell::tools::citygen {

namespace {

using J = nlohmann::ordered_json;

// The game's district numbers.
constexpr int kFirst = 1;
constexpr int kSecond = 2;
constexpr int kStartYard = 3;
// Half the side of the start yard: the spawn's crossing and the streets' first stretch off it.
constexpr float kYardHalfSide = 10.0f;
// From a little below the streets to above the tallest roof.
constexpr float kBottom = -10.0f;
constexpr float kTop = 80.0f;

// Vectors inside a link's value are objects.
J Point(const glm::vec3& v) {
  return {{"x", Round(v.x)}, {"y", Round(v.y)}, {"z", Round(v.z)}};
}

// A district object at `position` with one box from `lo` to `hi` (world), stored relative to it.
J District(const std::string& name, int district, const glm::vec3& position, const glm::vec3& lo,
           const glm::vec3& hi) {
  const glm::vec3 centre = (lo + hi) * 0.5f - position;
  const glm::vec3 extents = (hi - lo) * 0.5f;
  const J box = {{"center", Point(centre)}, {"extents", Point(extents)}};
  const J link = {{"type", "DistrictLink"},
                  {"Value", {{"district", district}, {"aabb", J::array({box})}}}};
  const J entity = {{"type", "MonoEntity"}, {"autoMake", true}};
  return {{"name", "District " + name},
          {"transform", {{"position", Vec(position)}}},
          {"components", J::array({entity, link})}};
}

}  // namespace

void AddDistricts(const City& city, J& objects) {
  const glm::vec3 lo(city.ExtentMin.x, kBottom, city.ExtentMin.z);
  const glm::vec3 hi(city.ExtentMax.x, kTop, city.ExtentMax.z);
  const float middle = (lo.x + hi.x) * 0.5f;
  const glm::vec3 spawn = city.SpawnPosition;
  const glm::vec3 yard(kYardHalfSide, 0.0f, kYardHalfSide);
  J districts = J::array();
  districts.push_back(District("StartYard", kStartYard, spawn,
                               glm::vec3(spawn.x, kBottom, spawn.z) - yard,
                               glm::vec3(spawn.x, kTop, spawn.z) + yard));
  const glm::vec3 west((lo.x + middle) * 0.5f, spawn.y, (lo.z + hi.z) * 0.5f);
  districts.push_back(District("First", kFirst, west, lo, {middle, hi.y, hi.z}));
  const glm::vec3 east((middle + hi.x) * 0.5f, spawn.y, (lo.z + hi.z) * 0.5f);
  districts.push_back(District("Second", kSecond, east, {middle, lo.y, lo.z}, hi));
  districts.push_back(
      {{"name", "District Connection First-Second"},
       {"transform", {{"position", Vec({middle, spawn.y, spawn.z})}}},
       {"components",
        {{{"type", "MonoEntity"}, {"autoMake", true}},
         {{"type", "DistrictConnectionPointLink"},
          {"Value", {{"districtA", kFirst}, {"districtB", kSecond}, {"radius", 8}}}}}}});
  objects.push_back({{"name", "Districts"}, {"children", districts}});
}

}  // namespace tarnwell::tools::citygen
