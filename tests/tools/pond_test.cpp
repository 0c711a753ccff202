/*
 * Generates the city and checks the pond twice: as a rectangle on the ground, worked out from the
 * park's placement and the pond constants, and as objects in the scene, found by name under the
 * city. The first part keeps it within the park and away from props; the second checks its
 * navigation area, its water and its boat.
 */
#include <gtest/gtest.h>

#include "tools/citygen/citygen.h"
#include "tools/citygen/pond.h"

namespace cg = tarnwell::tools::citygen;

namespace {

const nlohmann::ordered_json* Child(const nlohmann::ordered_json& object, const char* name) {
  for (const auto& c : object.at("children")) {
    if (c.at("name") == name) return &c;
  }
  return nullptr;
}

TEST(CityPond, LiesOnTheParkLawnClearOfItsPropsWithAFloatingBoat) {
  const cg::City city = cg::GenerateCity();
  const cg::Placement* park = nullptr;
  for (const auto& p : city.Placements) {
    if (p.Name == "Park") park = &p;
  }
  ASSERT_NE(park, nullptr);
  const float v = cg::kVoxelSize;
  // The pond constants count voxels from the park's lowest corner, so they are scaled before being
  // added.
  const glm::vec3 lo = park->Min + glm::vec3(cg::kPondX, 0, cg::kPondZ) * v;
  const glm::vec3 hi = lo + glm::vec3(cg::kPondWidth, 0, cg::kPondDepth) * v;
  EXPECT_LE(hi.x, park->Max.x - 4 * v);  // inside the sidewalk ring
  EXPECT_LE(hi.z, park->Max.z - 4 * v);
  for (const auto& p : city.Placements) {
    if (p.What != cg::Kind::Prop) continue;
    // Half a metre clear: a prop's body touching the water counts as falling in.
    const float gap = 0.5f;
    // A gap on one axis is enough, and exactly half a metre passes.
    const bool apart = p.Max.x + gap <= lo.x || p.Min.x >= hi.x + gap || p.Max.z + gap <= lo.z ||
                       p.Min.z >= hi.z + gap;
    EXPECT_TRUE(apart) << p.Name << " stands in the pond";
  }

  const nlohmann::ordered_json* pond = nullptr;
  for (const auto& o : city.Scene.at("objects")) {
    if (o.at("name") == "City") pond = Child(o, "Pond");
  }
  ASSERT_NE(pond, nullptr) << "the pond lies in the city, where the navigation bake sees it";
  EXPECT_EQ(pond->at("components")[0].at("type"), "NavMeshModifier");
  EXPECT_EQ(pond->at("components")[0].at("area"), cg::kPondArea);
  const auto* water = Child(*pond, "Water");
  const auto* boat = Child(*pond, "Boat");
  ASSERT_TRUE(water && boat);
  EXPECT_EQ(water->at("components")[1].at("type"), "WaterBuoyancy");
  const auto& floatBody = boat->at("components")[2];
  EXPECT_EQ(floatBody.at("type"), "FloatBody");
  EXPECT_EQ(floatBody.at("Floaters").size(), 4u);
  // It starts under the surface, so it rises to float.
  const float boatY = pond->at("transform").at("position")[1].get<float>() +
                      boat->at("transform").at("position")[1].get<float>();
  // The boat's position is relative to the pond, so both heights are added before comparing; the
  // surface must be more than 0.1 above that.
  EXPECT_LT(boatY + 0.1f, floatBody.at("WaterHeight").get<float>());
}

}  // namespace
