/*
 * Reads district components from JSON text and checks that their values reach the ECS pools. The
 * first test goes the whole way: text to scene objects, an instantiated copy, its entity, then the
 * component pools. The second checks that a district number out of range stops the reading with a
 * message naming it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "../../core/mono_links/game_world_fixture.h"
#include "core/mono_links/mono_entity.h"
#include "core/mono_links/mono_links_types.h"
#include "engine/scene/game_object.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "gameplay/world/district_links.h"

namespace tarnwell::core::ecs {
namespace {

using district::District;

// Both sets of types are registered because the text places a MonoEntity next to the district
// links, and the reader looks component types up in this registry.
class DistrictLinksTest : public testing::GameWorldTest {
 protected:
  DistrictLinksTest() {
    mono_links::RegisterMonoLinkTypes(registry);
    district::RegisterDistrictTypes(registry);
  }
  engine::serial::TypeRegistry registry;
};

// Values differ from field to field, so a swapped or skipped one shows up.
TEST_F(DistrictLinksTest, DistrictsConnectionPointsAndTrackersComeFromTheirFile) {
  const char* text = R"({ "objects": [
    { "name": "Yard", "components": [
        { "type": "MonoEntity", "autoMake": true },
        { "type": "DistrictLink", "drawGizmo": false, "gizmoColor": [1, 0, 0, 1], "Value": {
            "district": 3, "aabb": [
              { "center": { "x": 1, "y": 2, "z": 3 }, "extents": { "x": 4, "y": 5, "z": 6 } },
              { "center": { "x": -1, "y": 0, "z": 0 }, "extents": { "x": 1, "y": 1, "z": 1 } } ] } },
        { "type": "DistrictConnectionPointLink", "Value": {
            "districtA": 1, "districtB": 2, "radius": 8 } },
        { "type": "InDistrictLink", "Value": {
            "updateInterval": 0.5, "district": 2, "updateDelay": 1 } } ] }
  ] })";
  auto roots = engine::serial::ReadObjects(scene, registry, text, "yard.prefab.json");
  ASSERT_EQ(roots.size(), 1u);
  const auto link = roots[0]->GetComponent<district::DistrictLink>();
  ASSERT_TRUE(link);
  EXPECT_FALSE(link->drawGizmo);
  EXPECT_EQ(link->gizmoColor, glm::vec4(1, 0, 0, 1));
  // The world is registered before the copy is made, because the copy's entity is read straight
  // afterwards and nothing in the test makes it explicitly.
  RegisterWorld();
  auto yard = engine::scene::Instantiate(roots[0]);
  const int e = yard->GetComponent<mono_links::MonoEntity>()->Entity();

  const auto& d = ecs->GetPool<district::DistrictComp>().Get(e);
  // The file holds plain numbers: 3 reads as StartYard, and below 1 as First and 2 as Second.
  EXPECT_EQ(d.district, District::StartYard);
  // A fatal check, because the next lines index into the list.
  ASSERT_EQ(d.aabb.size(), 2u);
  EXPECT_EQ(d.aabb[0].center, glm::vec3(1, 2, 3));
  EXPECT_EQ(d.aabb[0].extents, glm::vec3(4, 5, 6));
  const auto& point = ecs->GetPool<district::DistrictConnectionPointComp>().Get(e);
  EXPECT_EQ(point.districtA, District::First);
  EXPECT_EQ(point.districtB, District::Second);
  EXPECT_FLOAT_EQ(point.radius, 8.0f);
  const auto& in = ecs->GetPool<district::InDistrictComp>().Get(e);
  EXPECT_FLOAT_EQ(in.updateInterval, 0.5f);
  EXPECT_EQ(in.district, District::Second);
  EXPECT_FLOAT_EQ(in.updateDelay, 1.0f);
}

TEST_F(DistrictLinksTest, AnUnknownDistrictNumberIsAnErrorNamingIt) {
  const char* text = R"({ "objects": [ { "name": "Bad", "components": [
        { "type": "DistrictLink", "Value": { "district": 7, "aabb": [] } } ] } ] })";
  try {
    engine::serial::ReadObjects(scene, registry, text, "bad.prefab.json");
    // Reached only if reading succeeds. It fails the test, which would otherwise pass without an
    // exception.
    FAIL() << "read a district 7";
  } catch (const std::exception& e) {
    // A substring search leaves room for other text around the message, and the full text is
    // printed on a mismatch.
    EXPECT_NE(std::string(e.what()).find("a district is 0 to 3, not 7"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace tarnwell::core::ecs
