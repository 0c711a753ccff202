/*
 * Generates the city, collects the district boxes from its scene JSON and asks which box holds the
 * spawn and the middle of each road piece. The lookup takes the first box that matches, so the
 * order of the boxes in the scene decides the answer where boxes overlap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/world/district_system.h"
#include "tools/citygen/citygen.h"

namespace cg = tarnwell::tools::citygen;
using tarnwell::core::ecs::district::BoxContains;

namespace {

struct Box {
  int district = 0;
  glm::vec3 origin{0.0f};
  engine::physics::Bounds bounds;
};

// Takes a vector written either as a three-element array or as an object with x, y and z.
glm::vec3 Read(const nlohmann::ordered_json& v) {
  if (v.is_array()) return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return {v["x"].get<float>(), v["y"].get<float>(), v["z"].get<float>()};
}

// The district boxes of the level, in scene order.
std::vector<Box> Districts(const cg::City& city) {
  std::vector<Box> boxes;
  for (const auto& group : city.Scene["objects"]) {
    if (group.value("name", "") != "Districts") continue;
    for (const auto& d : group["children"]) {
      for (const auto& c : d["components"]) {
        if (c["type"] != "DistrictLink") continue;
        for (const auto& b : c["Value"]["aabb"]) {
          // The bounds stay relative to the district object; its position is kept as the origin
          // that BoxContains receives with them.
          boxes.push_back({c["Value"]["district"].get<int>(),
                           Read(d["transform"]["position"]),
                           {Read(b["center"]), Read(b["extents"])}});
        }
      }
    }
  }
  return boxes;
}

// The district a point is found in: the first box holding it, as the game tries them.
int Found(const std::vector<Box>& boxes, const glm::vec3& at) {
  for (const Box& b : boxes) {
    if (BoxContains(b.bounds, b.origin, at)) return b.district;
  }
  // 0 means that no box holds the point.
  return 0;
}

TEST(CityGen, TheSpawnIsInTheStartYardAndEveryRoadInADistrictHalf) {
  const cg::City city = cg::GenerateCity();
  const auto boxes = Districts(city);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].district, 3);  // the start yard is tried first
  EXPECT_EQ(Found(boxes, city.SpawnPosition), 3);
  EXPECT_EQ(Found(boxes, city.SpawnPosition + glm::vec3(0, 0, -30)), 1);
  int first = 0, second = 0;
  for (const auto& p : city.Placements) {
    if (p.What != cg::Kind::Street && p.What != cg::Kind::Crossing) continue;
    // A road is judged by its midpoint alone, so one lying across a border counts for one
    // district.
    const int d = Found(boxes, (p.Min + p.Max) * 0.5f);
    EXPECT_NE(d, 0) << p.Name;
    first += d == 1 ? 1 : 0;
    second += d == 2 ? 1 : 0;
  }
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
}

}  // namespace
