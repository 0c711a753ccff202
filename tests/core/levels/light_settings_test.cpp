/*
 * Checks how a light configuration is copied into the process-wide RenderSettings, and that a bad
 * file is refused. Load fetches a configuration from the fixture's resources and
 * LightSettingsController::Apply writes it to the active settings. The tests apply one
 * configuration over another, since what stays unchanged matters as much as what is set.
 */
#include <gtest/gtest.h>

#include "engine/render/render_settings.h"
#include "gameplay/world/light_settings_controller.h"
#include "tests/core/levels/level_world_fixture.h"

namespace tarnwell::lighting {
namespace {

using engine::render::AmbientMode;
using engine::render::Color;
using engine::render::FogMode;
using engine::render::RenderSettings;

class LightSettingsTest : public testing::LevelWorldTest {
 protected:
  LightSettingsTest() : saved(RenderSettings::Active()) {}
  // Runs before the base destructor and puts back what the constructor copied, so later tests do
  // not inherit this fog or ambient light.
  ~LightSettingsTest() override { RenderSettings::Active() = saved; }
  // The pointer is borrowed from the world's resources and is null when the file is refused.
  const LevelLightSettingsConfig* Load(const char* name) {
    return world.GetResources()
        .Load<LevelLightSettingsConfig>(std::string("Configs/Light/") + name)
        .Get();
  }
  RenderSettings saved;
};

TEST_F(LightSettingsTest, FogOffKeepsTheFogValuesAndNoConfigurationChangesNothing) {
  LightSettingsController::Apply(Load("Foggy"));
  // A reference, so it shows the result of the later Apply calls too; before, further down, is a
  // copy for comparison.
  RenderSettings& s = RenderSettings::Active();
  EXPECT_TRUE(s.fog);
  EXPECT_EQ(s.fogColor, Color(0.2f, 0.2f, 0.2f, 1));
  LightSettingsController::Apply(Load("Clear"));
  EXPECT_FALSE(s.fog);
  EXPECT_EQ(s.fogColor, Color(0.2f, 0.2f, 0.2f, 1)) << "fog values stay with fog off";
  EXPECT_FLOAT_EQ(s.fogDensity, 0.02f);
  EXPECT_EQ(s.ambientMode, AmbientMode::Flat);
  EXPECT_EQ(s.ambientSkyColor, Color(1, 1, 1, 1));
  const RenderSettings before = s;
  LightSettingsController::Apply(nullptr);
  EXPECT_EQ(s.ambientSkyColor, before.ambientSkyColor);
  EXPECT_EQ(s.fog, before.fog);
}

TEST_F(LightSettingsTest, DefaultsGiveFlatBlackAmbientWithoutSkyOrFog) {
  // Applied first so that Defaults has fog and ambient values to overwrite; otherwise fresh
  // settings might pass unnoticed.
  LightSettingsController::Apply(Load("Foggy"));
  LightSettingsController::Apply(Load("Defaults"));
  const RenderSettings& s = RenderSettings::Active();
  EXPECT_EQ(s.ambientMode, AmbientMode::Flat);
  EXPECT_FLOAT_EQ(s.ambientIntensity, 0.0f);
  EXPECT_EQ(s.ambientSkyColor, Color::Clear());
  EXPECT_EQ(s.skybox, nullptr);
  EXPECT_FALSE(s.fog);
}

TEST_F(LightSettingsTest, AnUnknownModeIsRefusedNamingTheFile) {
  EXPECT_EQ(Load("BadMode"), nullptr);
  EXPECT_TRUE(Logged("BadMode.json")) << (errors.empty() ? "" : errors.front());
  EXPECT_TRUE(Logged("/_ambientMode"));
}

}  // namespace
}  // namespace tarnwell::lighting
