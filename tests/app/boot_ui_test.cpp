#include <gtest/gtest.h>

#include <filesystem>

#include "app/component_types.h"
#include "engine/anim/animator_controller.h"
#include "engine/render/backend.h"
#include "engine/render/render_system.h"
#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_types.h"
#include "gameplay/world/level_light_settings_config.h"
#include "presentation/ui/ui_windows_provider.h"

namespace tarnwell::app {
namespace {

// The boot scene's UI root loads cleanly and draws nothing until a window shows.
TEST(BootUi, TheUiRootLoadsWithoutAWarning) {
  // A fresh install: funnel steps passed by an earlier run would warn that they are not sent.
  const auto data = std::filesystem::temp_directory_path() / "tarnwell_boot_ui_test_data";
  std::filesystem::remove_all(data);
  engine::scene::SettingsStore::OpenMain(data);
  engine::serial::TypeRegistry registry;
  RegisterComponentTypes(registry);
  engine::scene::WorldOptions options;
  options.assetsRoot = TARNWELL_ASSETS_DIR;
  engine::scene::World world(options);
  engine::serial::Install(world, registry);
  engine::ui::InstallUiLoaders(world);
  engine::anim::InstallAnimLoaders(world);
  tarnwell::lighting::InstallLightSettingsLoader(world);  // the level the boot loads asks for it
  std::vector<std::string> problems;
  auto sub = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.type != engine::scene::LogType::Log) problems.push_back(m.message);
  });
  world.Scenes().LoadScene("Boot");
  auto backend = engine::render::CreateNullBackend(1080, 1920);
  engine::render::RenderSystem render(world, *backend);
  world.Tick(1.0 / 60.0);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_NE(ui_system::UIWindowsProvider::Instance(), nullptr);
  EXPECT_NE(engine::ui::EventSystem::Current(world), nullptr);
  EXPECT_EQ(render.LastFrame().uiDrawCalls, 0);
  // The shipped window controller reads.
  EXPECT_TRUE(
      world.GetResources().Load<engine::anim::AnimatorController>("UISystem/Animators/Window"));
}

}  // namespace
}  // namespace tarnwell::app
