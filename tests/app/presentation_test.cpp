/*
 * Tests the parsing of the screenshot option, then the whole path from booting the game to a
 * picture on disk. The second test builds a world by hand: settings store, component types,
 * loaders and task scheduler go in before the boot scene loads, and ticks then drive loading and
 * drawing. The service locator, player data and settings store are shared by the process, so the
 * test resets them at both ends.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_line.h"
#include "app/component_types.h"
#include "app/presentation.h"
#include "core/data/player_data_provider.h"
#include "core/services/service_locator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/physics_system.h"
#include "engine/render/material_asset.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "gameplay/world/level_light_settings_config.h"

namespace tarnwell::app {
namespace {

// Reports every variable as unset, so the parse results depend on the arguments alone.
Environment NoDisplay() {
  return [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
}

TEST(ScreenshotOption, TakesAFileName) {
  auto r = ParseCommandLine({"--headless", "--screenshot", "city.png"}, NoDisplay());
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.screenshot, "city.png");
  // A missing value and an empty one are both errors, while leaving the option out just gives an
  // empty name.
  EXPECT_FALSE(ParseCommandLine({"--screenshot"}, NoDisplay()).error.empty());
  EXPECT_FALSE(ParseCommandLine({"--screenshot="}, NoDisplay()).error.empty());
  EXPECT_TRUE(ParseCommandLine({}, NoDisplay()).options.screenshot.empty());
}

// The level as the game starts it: the boot loads the city, drawn offscreen through the rig's
// camera with every component type of its files known, and the picture written.
TEST(Presentation, HeadlessRunDrawsTheCityAndWritesThePicture) {
  core::ServiceLocator::Clear();
  core::data::PlayerDataProvider::SetInstance(nullptr);
  const auto data = std::filesystem::temp_directory_path() / "tarnwell_presentation_test_data";
  std::filesystem::remove_all(data);
  engine::scene::SettingsStore::OpenMain(data);
  engine::serial::TypeRegistry registry;
  RegisterComponentTypes(registry);
  engine::scene::WorldOptions options;
  options.assetsRoot = TARNWELL_ASSETS_DIR;
  engine::scene::World world(options);
  engine::serial::Install(world, registry);
  engine::physics::PhysicsSystem::For(world);
  engine::render::InstallMaterialLoader(world);
  lighting::InstallLightSettingsLoader(world);
  engine::anim::InstallAnimLoaders(world);  // the windows' animations
  const auto tasks = engine::tasks::AttachScheduler(world);
  Presentation presentation(world, true);
  const auto file = std::filesystem::temp_directory_path() / "tarnwell_presentation_test.png";
  // A picture left by an earlier run would otherwise satisfy the size check below.
  std::filesystem::remove(file);
  EXPECT_THROW(presentation.WriteScreenshot(file), std::runtime_error) << "nothing drawn yet";

  world.Scenes().LoadScene("Boot");
  // The city loads once the cover has shown, a quarter of a second in.
  for (int i = 0; i < 60; ++i) world.Tick(1.0 / 60.0);
  EXPECT_FALSE(presentation.QuitRequested());
  const std::string summary = presentation.SummaryLine();
  EXPECT_NE(summary.find("draw calls"), std::string::npos) << summary;
  // The leading space matters: " 10.0 draw calls" does not contain " 0.0 draw calls", so only a
  // true zero fails.
  EXPECT_EQ(summary.find(" 0.0 draw calls"), std::string::npos) << "the city was drawn";
  presentation.WriteScreenshot(file);
  EXPECT_GT(std::filesystem::file_size(file), 10000u);
  std::filesystem::remove(file);
  // A picture has been drawn by now, so this throw comes from the path.
  EXPECT_THROW(presentation.WriteScreenshot("/nonexistent-dir/city.png"), std::runtime_error);
  world.Scenes().UnloadSceneAsync(std::string("City"));
  world.Tick(1.0 / 60.0);
  core::ServiceLocator::Clear();
  core::data::PlayerDataProvider::SetInstance(nullptr);
  engine::scene::SettingsStore::CloseMain();
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace tarnwell::app
