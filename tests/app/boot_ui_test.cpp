#include <gtest/gtest.h>

#include <filesystem>

#include "app/component_types.h"
#include "app/game_loaders.h"
#include "core/data/player_data_provider.h"
#include "core/services/service_locator.h"
#include "engine/anim/animator_controller.h"
#include "engine/ecs/ecs_world.h"
#include "engine/input/input_action.h"
#include "engine/input/input_action_file.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_system.h"
#include "engine/render/backend.h"
#include "engine/render/material_asset.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_types.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/world/level_light_settings_config.h"
#include "presentation/input/dynamic_screen_stick.h"
#include "presentation/input/input_components.h"
#include "presentation/input/virtual_game_pad.h"
#include "presentation/ui/ui_windows_provider.h"
#include "presentation/ui/windows/game_play_ui_window.h"

namespace tarnwell::app {
namespace {

// The boot scene's UI root loads cleanly and draws only its windows, the cover first; its
// gamepad steers the level's player.
TEST(BootUi, TheUiRootLoadsWithoutAWarningAndItsPadFeedsThePlayersInput) {
  core::ServiceLocator::Clear();
  core::data::PlayerDataProvider::SetInstance(nullptr);
  // A fresh install: funnel steps passed by an earlier run would warn that they are not sent.
  const auto data = std::filesystem::temp_directory_path() / "tarnwell_boot_ui_test_data";
  std::filesystem::remove_all(data);
  engine::scene::SettingsStore::OpenMain(data);
  // Once the world is gone the registry is emptied: the shipped-game tests that follow boot one
  // of their own.
  struct ClearRegistry {
    ~ClearRegistry() { core::ServiceLocator::Clear(); }
  } clearRegistry;
  engine::serial::TypeRegistry registry;
  RegisterComponentTypes(registry);
  engine::scene::WorldOptions options;
  options.assetsRoot = TARNWELL_ASSETS_DIR;
  engine::scene::World world(options);
  engine::serial::Install(world, registry);
  InstallGameLoaders(world);
  std::vector<std::string> problems;
  auto sub = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.type != engine::scene::LogType::Log) problems.push_back(m.message);
  });
  const auto tasks = engine::tasks::AttachScheduler(world);
  world.Scenes().LoadScene("Boot");
  auto backend = engine::render::CreateNullBackend(1080, 1920);
  engine::render::RenderSystem render(world, *backend);
  // The boot shows its cover once the platform check has come back, a frame later, and loads the
  // level once the cover has shown; the start panel then replaces it.
  world.Tick(1.0 / 60.0);
  EXPECT_EQ(render.LastFrame().uiDrawCalls, 0);
  for (int i = 0; i < 60; ++i) world.Tick(1.0 / 60.0);
  EXPECT_GT(render.LastFrame().uiDrawCalls, 0);
  // The ads service's banner switch is the one expected complaint.
  const std::vector<std::string> banner{"Ad banner is not implemented"};
  EXPECT_EQ(problems, banner);
  EXPECT_NE(ui_system::UIWindowsProvider::Instance(), nullptr);
  EXPECT_NE(engine::ui::EventSystem::Current(world), nullptr);
  // The shipped window controller reads.
  EXPECT_TRUE(
      world.GetResources().Load<engine::anim::AnimatorController>("UISystem/Animators/Window"));

  // The pad is registered, and the city's runner turns a scripted "Move" into the player's input
  // while the stick rests.
  auto* pad = core::ServiceLocator::Get<input::VirtualGamePad>();
  ASSERT_NE(pad, nullptr);
  ASSERT_TRUE(pad->MoveStick());
  EXPECT_FALSE(pad->MoveStick()->HasTouch());
  auto* ecs = core::ServiceLocator::Get<engine::ecs::EcsWorld>();
  const int monster = ecs->NewEntity();
  ecs->GetPool<core::ecs::player::PlayerComp>().Add(monster);
  auto& devices = engine::input::InputSystem::Default();
  engine::input::ScriptedInput().Move({0.0f, 0.5f}, 0.0f, 1.0f).Apply(devices, 0.0f);
  world.Tick(1.0 / 60.0);
  devices.ResetSource(engine::input::InputSource::Scripted);
  auto& inputs = ecs->GetPool<core::ecs::input::InputComp>();
  ASSERT_TRUE(inputs.Has(monster));
  EXPECT_EQ(inputs.Get(monster).Vector, glm::vec2(0.0f, 1.0f));
  EXPECT_EQ(inputs.Get(monster).RawVector, glm::vec2(0.0f, 0.5f));

  // A left-button drag upward in the lower left of the screen works the stick, as on a desktop,
  // once the gameplay window has switched the pad on.
  ui_system::UIWindowsProvider::Instance()->ShowWindowSafe<ui::windows::GamePlayUIWindow>();
  for (int i = 0; i < 30; ++i) world.Tick(1.0 / 60.0);
  ASSERT_TRUE(pad->MoveStick()->IsActiveAndEnabled());
  devices.SetMouseAsTouch(true);
  const glm::vec2 corner(engine::render::Screen::Width() * 0.2f,
                         engine::render::Screen::Height() * 0.25f);
  const auto mouse = [&](glm::vec2 at, bool down) {
    using engine::input::InputSource;
    devices.SetValue(engine::input::paths::kMousePosition, at, InputSource::Scripted);
    devices.SetButton(engine::input::paths::kMouseLeft, down, InputSource::Scripted);
    devices.Update();
    world.Tick(1.0 / 60.0);
  };
  mouse(corner, true);
  mouse(corner + glm::vec2(0.0f, 300.0f), true);
  // The stick's value of one frame is read by the next.
  mouse(corner + glm::vec2(0.0f, 300.0f), true);
  EXPECT_TRUE(pad->MoveStick()->HasTouch());
  ASSERT_TRUE(inputs.Has(monster));
  EXPECT_NEAR(inputs.Get(monster).Vector.y, 1.0f, 1e-4f);
  EXPECT_TRUE(inputs.Get(monster).HasTouch);
  mouse(corner, false);
  mouse(corner, false);
  EXPECT_FALSE(pad->MoveStick()->HasTouch());
  devices.ResetSource(engine::input::InputSource::Scripted);
  devices.SetMouseAsTouch(false);
  EXPECT_EQ(problems, banner);
}

}  // namespace
}  // namespace tarnwell::app
