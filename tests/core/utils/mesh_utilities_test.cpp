/*
 * Checks two components that change how objects look, one colouring particles from a mesh and one
 * scrolling and tinting a material, as well as the parsing of a body coordinate asset. The
 * components do their setup once the world ticks or the object becomes active, so each test sets
 * their fields before that. Faults in the setup are reported through the log, which the tests
 * capture and compare. Shared materials must stay untouched, since other renderers may use them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/utils/mesh/body_coordinate_data.h"
#include "core/utils/mesh/particle_color_from_mesh.h"
#include "core/utils/mesh/tile_move.h"
#include "engine/fx/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace {

using engine::render::Color;
using engine::scene::GameObject;
using engine::scene::Ref;
using engine::scene::World;

constexpr double kFrame = 1.0 / 60.0;

// Collects error messages for as long as it lives and ignores other log types. The callback holds
// this object's address, so the catcher must not be copied or moved.
struct LogCatcher {
  std::vector<std::string> errors;
  engine::scene::LogSubscription sub = engine::scene::SubscribeLog([this](const auto& m) {
    if (m.type == engine::scene::LogType::Error) errors.push_back(m.message);
  });
};

class ParticleColorFromMeshTest : public ::testing::Test {
 protected:
  // A mesh object with a particle child whose colouring component sits on the child.
  Ref<ParticleColorFromMesh> Make(std::vector<glm::vec4> colors, bool withFilter = true) {
    auto body = GameObject::Create(world_, "Body");
    if (withFilter) {
      auto mesh = std::make_shared<engine::render::Mesh>();
      // One position for each colour, all at the origin, since only the colours matter here.
      std::vector<glm::vec3> positions(colors.size(), glm::vec3(0.0f));
      mesh->SetVertices(positions);
      mesh->SetColors(colors);
      body->AddComponent<engine::render::MeshFilter>()->SetSharedMesh(mesh);
    }
    // The component sits one level below the mesh filter, so it has to search upwards to find it.
    auto fx = GameObject::Create(body->GetTransform(), "Sparks");
    ps_ = fx->AddComponent<engine::fx::ParticleSystem>();
    // A recognisable colour, so the error cases can prove that it was left alone.
    ps_->Main().StartColor = glm::u8vec4(1, 2, 3, 4);
    auto c = fx->AddComponent<ParticleColorFromMesh>();
    // Assigned after the component is added but before the first tick, which is when the field is
    // read.
    c->particles = ps_;
    return c;
  }

  World world_;
  Ref<engine::fx::ParticleSystem> ps_;
};

TEST_F(ParticleColorFromMeshTest, DistinctVertexColoursRepeatOverFiveGradientKeys) {
  const glm::vec4 a(1, 0, 0, 1), b(0, 1, 0, 1), c(0, 0, 1, 0.5f);
  // Repeats are dropped and the order of first appearance is kept, leaving a, b, c. Five keys 0.25
  // apart then cycle through them: a, b, c, a, b.
  Make({a, a, b, a, c, b});
  world_.Tick(kFrame);
  const auto& gradient = ps_->Main().StartColor.ColorGradient;
  ASSERT_TRUE(gradient);
  const std::vector<engine::fx::GradientColorKey> expected{
      {a, 0.0f}, {b, 0.25f}, {c, 0.5f}, {a, 0.75f}, {b, 1.0f}};
  EXPECT_EQ(gradient->ColorKeys(), expected);
  // Alpha stays fully opaque from end to end, although colour c has an alpha of 0.5.
  const std::vector<engine::fx::GradientAlphaKey> alpha{{1.0f, 0.0f}, {1.0f, 1.0f}};
  EXPECT_EQ(gradient->AlphaKeys(), alpha);
}

TEST_F(ParticleColorFromMeshTest, StopsAtEachErrorAndLeavesTheStartColour) {
  struct Case {
    std::vector<glm::vec4> colors;
    bool withFilter;
    bool assigned;
    const char* error;
  } cases[] = {
      {{{1, 0, 0, 1}}, false, true, "MeshFilter is not found in parent objects."},
      {{}, true, true, "Mesh must have at least 1 unique vertex color."},
      {{{1, 0, 0, 1}}, true, false, "ParticleSystem is not assigned."},
  };
  for (const Case& c : cases) {
    // A new catcher for each case keeps the messages of one from counting in the next.
    LogCatcher log;
    auto component = Make(c.colors, c.withFilter);
    // Clears only the component's field; the fixture still holds the particle system and can
    // inspect its colour afterwards.
    if (!c.assigned) component->particles = nullptr;
    world_.Tick(kFrame);
    // Comparing the whole list shows that the component stops at its first error and logs it once.
    EXPECT_EQ(log.errors, std::vector<std::string>{c.error});
    EXPECT_FALSE(ps_->Main().StartColor.ColorGradient) << c.error;
    EXPECT_EQ(ps_->Main().StartColor.Min, glm::u8vec4(1, 2, 3, 4));
  }
}

class TileMoveTest : public ::testing::Test {
 protected:
  // May be called again within a test: the fixture then points at the new object, while the
  // earlier one stays in the world.
  Ref<tarnwell::TileMove> Make(engine::render::MaterialPtr material, int slot = 0) {
    shared_ = std::move(material);
    go_ = GameObject::Create(world_, "Water");
    renderer_ = go_->AddComponent<engine::render::MeshRenderer>();
    // A single material, so slot 0 is the only one that exists.
    renderer_->SetSharedMaterials({shared_});
    go_->SetActive(false);  // fields first, as a scene file sets them
    auto t = go_->AddComponent<tarnwell::TileMove>();
    t->MaterialID = slot;
    return t;
  }
  // The component's results depend on time since the start, so the expected values are worked out
  // from the same clock.
  float Now() const { return static_cast<float>(world_.GetTime().TimeSinceStart()); }

  World world_;
  engine::render::MaterialPtr shared_;
  Ref<GameObject> go_;
  Ref<engine::render::MeshRenderer> renderer_;
};

TEST_F(TileMoveTest, ScrollsOnItsOwnMaterialCopy) {
  auto t = Make(std::make_shared<engine::render::Material>());
  t->SpeedUV = {-0.5f, 0.0f};
  t->ChangeColorSpeed = 3.0f;  // the material has no "_BaseColor": colour stays off
  go_->SetActive(true);
  for (int i = 0; i < 150; ++i) {
    world_.Tick(kFrame);
    // Only the fraction is kept and the sign follows the speed: at 2.5 s the distance is 1.25, so
    // the offset is -0.25. The 150 frames are enough to pass one wrap.
    const float expected = -(0.5f * Now() - std::floor(0.5f * Now()));
    ASSERT_NEAR(t->Material()->GetTextureOffset("_MainTex").x, expected, 1e-5f);
    ASSERT_EQ(t->Material()->GetTextureOffset("_MainTex").y, 0.0f);
  }
  // The component cleared the flag itself on finding no such property, and it must not add the
  // property either.
  EXPECT_FALSE(t->ChangeColor);
  EXPECT_FALSE(t->Material()->HasProperty("_BaseColor"));
  // The renderer now holds the component's copy, so scrolling shows on this object alone.
  EXPECT_EQ(renderer_->SharedMaterials()[0], t->Material());
  EXPECT_EQ(shared_->GetTextureOffset("_MainTex"), glm::vec2(0.0f));  // the shared one stays
}

TEST_F(TileMoveTest, HueSwingsBetweenTheTwoColoursOrDrifts) {
  auto material = std::make_shared<engine::render::Material>();
  material->SetColor("_BaseColor", {0.8f, 0.4f, 0.4f, 0.6f});  // hue 0, s 0.5, v 0.8
  auto t = Make(material);
  t->Color_1 = Color::HSVToRGB(0.6f, 1, 1);
  t->Color_2 = Color::HSVToRGB(0.2f, 1, 1);
  t->ChangeColorSpeed = 50.0f;  // a swing of 0.5 per second
  go_->SetActive(true);
  for (int i = 0; i < 60; ++i) world_.Tick(kFrame);
  float h, s, v;
  const Color c = t->Material()->GetColor("_BaseColor");
  Color::RGBToHSV(c, h, s, v);
  const float x = Now() * 0.5f;  // under 1: still rising
  // The swing starts at the hue of Color_2, 0.2, and rises towards 0.6: after one second x is 0.5
  // and the hue 0.4.
  EXPECT_NEAR(h, 0.2f + 0.4f * x, 1e-3f);
  // Only the hue moves; saturation, value and alpha still come from the material.
  EXPECT_NEAR(s, 0.5f, 1e-4f);
  EXPECT_NEAR(v, 0.8f, 1e-4f);
  EXPECT_FLOAT_EQ(c.a, 0.6f);

  // Starts from the same shared material, which the first component did not change, so the hue
  // begins at 0 again.
  auto drifting = Make(material);
  drifting->RandomColor = true;
  drifting->IgnoreMaterialAlpha = true;
  drifting->ChangeColorSpeed = 100.0f;  // 0.01 of hue per frame, whatever the frame time
  go_->SetActive(true);
  for (int i = 0; i < 10; ++i) world_.Tick(kFrame);
  const Color d = drifting->Material()->GetColor("_BaseColor");
  Color::RGBToHSV(d, h, s, v);
  // Ten frames of 0.01 each.
  EXPECT_NEAR(h, 0.1f, 1e-3f);
  // With the material's alpha ignored the colour is fully opaque instead of 0.6.
  EXPECT_EQ(d.a, 1.0f);
}

TEST_F(TileMoveTest, ASlotTheRendererLacksIsAnErrorAndNothingMore) {
  LogCatcher log;
  // Slot 2 on a renderer with one material. The error must name both the object and the slot, so
  // that it can be found in a scene.
  auto t = Make(std::make_shared<engine::render::Material>(), 2);
  t->SpeedUV = {1, 1};
  go_->SetActive(true);
  world_.Tick(kFrame);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("'Water'"), std::string::npos) << log.errors[0];
  EXPECT_NE(log.errors[0].find("slot 2"), std::string::npos) << log.errors[0];
  // No copy was made, and the renderer keeps the shared material it had.
  EXPECT_FALSE(t->Material());
  EXPECT_EQ(renderer_->SharedMaterials()[0], shared_);
}

TEST(BodyCoordinateDataTest, ReadsAsAConfigurationAsset) {
  // The second entry gives only a key, so its radius falls back to 0.
  const auto list = engine::serial::ParseConfigAsset<BodyCoordinateDataList>(
      R"({"coordinateDataList": [{"position": {"x": 1, "y": 2, "z": 3}, "key": "head",
          "radius": 0.5}, {"key": "tail"}]})",
      "Body.json");
  ASSERT_EQ(list.coordinateDataList.size(), 2u);
  EXPECT_EQ(list.coordinateDataList[0], BodyCoordinateData({1, 2, 3}, "head", 0.5f));
  EXPECT_EQ(list.coordinateDataList[1].radius, 0.0f);
  // A value of the wrong type is an error and does not fall back to the default as a left-out one
  // does.
  EXPECT_THROW(engine::serial::ParseConfigAsset<BodyCoordinateDataList>(
                   R"({"coordinateDataList": [{"radius": "big"}]})", "Body.json"),
               engine::serial::ConfigAssetError);
}

}  // namespace
