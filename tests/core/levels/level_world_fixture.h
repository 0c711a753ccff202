/*
 * Gives level tests a complete scene world that runs without the game's boot. The constructor
 * resets process-wide state, registers the serialised types and installs the asset loaders; a
 * derived fixture then calls RegisterLevelServices when it needs the level services. Tests advance
 * time with Frame or Await and look through logged failures with Logged. ServiceLocator,
 * PlayerDataProvider, the main settings store and log echo are shared by the whole process, so the
 * destructor puts them back. Member order matters, because members are destroyed in the reverse of
 * their declaration.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/boot/boot_types.h"
#include "core/common/common_types.h"
#include "core/common/prefab_factory.h"
#include "core/config/game_config.h"
#include "core/config/scene_config.h"
#include "core/data/player_data_provider.h"
#include "core/data/player_save_data.h"
#include "core/event_bus/event_bus.h"
#include "core/levels/level_loader.h"
#include "core/levels/levels_manager.h"
#include "core/mono_links/mono_links_types.h"
#include "core/services/service_locator.h"
#include "engine/camera/camera_types.h"
#include "engine/ecs/ecs_world.h"
#include "engine/input/input_action_file.h"
#include "engine/render/material_asset.h"
#include "engine/render/render_types.h"
#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/task.h"
#include "engine/tasks/world_tasks.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/items/items_service.h"
#include "gameplay/items/restrictions_processor.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/world/level_light_settings_config.h"
#include "presentation/input/dynamic_screen_stick.h"
#include "presentation/input/virtual_game_pad.h"
#include "telemetry/game_analytics/analytics_tracker.h"

namespace tarnwell::testing {

// A scene world over tests/fixtures/levels with the scene types of a level, an empty registry,
// a settings store of its own, and the frame's tasks resumed. Errors and exceptions logged
// meanwhile are kept.
class LevelWorldTest : public ::testing::Test {
 protected:
  LevelWorldTest() {
    // Leftovers of an earlier test in the same process would otherwise be found here as registered
    // services or player data.
    core::ServiceLocator::Clear();
    core::data::PlayerDataProvider::SetInstance(nullptr);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id make the path distinct, so test processes running side by
    // side do not delete each other's settings. The directory is removed before use as well, since
    // a crashed run with the same id could have left one.
    dataDir = std::filesystem::temp_directory_path() /
              (std::string("tarnwell_levels_") + info->test_suite_name() + "_" + info->name() +
               "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    engine::scene::SettingsStore::OpenMain(dataDir);
    engine::render::RegisterRenderTypes(registry);
    engine::camera::RegisterCameraTypes(registry);
    core::configs::RegisterConfigTypes(registry);
    core::ecs::mono_links::RegisterMonoLinkTypes(registry);
    core::ecs::common::RegisterCommonTypes(registry);
    core::RegisterBootTypes(registry);
    camera::RegisterCameraRigTypes(registry);
    // The registry is filled before the reader is installed, and it is declared before world, so
    // it is still there while world is being destroyed.
    engine::serial::Install(world, registry);
    engine::render::InstallMaterialLoader(world);
    lighting::InstallLightSettingsLoader(world);
    engine::input::InstallInputActionsLoader(world);
    engine::scene::SetLogEcho(false);
    // The callback captures this and writes to errors. logSubscription is the last member, so it
    // is destroyed before the vector is.
    logSubscription = engine::scene::SubscribeLog([this](const engine::scene::LogMessage& m) {
      if (m.type == engine::scene::LogType::Error || m.type == engine::scene::LogType::Exception)
        errors.push_back(m.message);
    });
    // AddGamePad creates its object directly in the world, so a scene has to exist by then to hold
    // it.
    world.Scenes().CreateScene("Boot");
    AddGamePad();
  }
  ~LevelWorldTest() override {
    // Scenes go first, while the services their components reach for still exist.
    auto& scenes = world.Scenes();
    // UnloadSceneAsync only requests the unload and ProcessPending carries it out. Both belong in
    // the loop: SceneCount must drop for it to end, and index 0 then names the next scene.
    while (scenes.SceneCount() > 0) {
      scenes.UnloadSceneAsync(scenes.GetSceneAt(0));
      scenes.ProcessPending();
    }
    core::ServiceLocator::Clear();
    core::data::PlayerDataProvider::SetInstance(nullptr);
    engine::scene::SetLogEcho(true);
    engine::scene::SettingsStore::CloseMain();
    std::filesystem::remove_all(dataDir);
  }

  // Runs in the member initialiser of world, before the constructor body, so it must not rely on
  // members declared after world.
  static engine::scene::WorldOptions Options() {
    engine::scene::WorldOptions o;
    o.assetsRoot = std::string(TARNWELL_TEST_FIXTURES) + "/levels";
    return o;
  }

  // The boot scene's on-screen pad with its stick, which the level's input reads.
  void AddGamePad() {
    auto object = engine::scene::GameObject::Create(world, "VirtualGamePad");
    gamePad = object->AddComponent<input::VirtualGamePad>();
    gamePad->SetMoveStick(engine::scene::GameObject::Create(object->GetTransform(), "MoveStick")
                              ->AddComponent<input::DynamicScreenStick>());
  }

  // The services a level needs, as the boot registers and initialises them.
  void RegisterLevelServices() {
    using core::ServiceLocator;
    // Loaded first because ItemsService below takes its definitions from this configuration. Until
    // this method runs, config and sceneConfig are empty.
    config = std::make_shared<core::configs::GameConfig>(
        core::configs::LoadGameConfig(world.GetResources()));
    ServiceLocator::Reg(ecs);
    ServiceLocator::Reg(std::make_shared<core::EventBus>(8, 8));
    ServiceLocator::Reg(gamePad);
    ServiceLocator::Reg(std::make_shared<analytics::AnalyticsTracker>());
    ServiceLocator::Reg(levels);
    ServiceLocator::Reg(loader);
    ServiceLocator::Reg(config);
    auto object = engine::scene::GameObject::Create(world, "SceneConfig");
    auto factory = object->AddComponent<core::ecs::common::PrefabFactory>();
    sceneConfig = object->AddComponent<core::configs::SceneConfig>();
    // The factory is set before the configuration is registered, so whoever looks it up finds it
    // complete.
    sceneConfig->PrefabFactory = factory;
    ServiceLocator::Reg(sceneConfig);
    ServiceLocator::Reg(std::make_shared<core::restrictions::RestrictionsProcessor>());
    ServiceLocator::Reg(std::make_shared<core::items::ItemsService>(config->ItemsConfig.ItemsDef));
    auto player = std::make_shared<player::PlayerService>();
    // A plain pointer to data obtained from PlayerDataProvider. The destructor therefore clears
    // the services before it drops the provider.
    player->PlayerSaveData = &core::data::PlayerDataProvider::Instance()
                                  .GetPlayerDataByType<core::player_data::PlayerSaveData>();
    ServiceLocator::Reg(player);
    // Comes after the last registration, so a service that looks up another while initialising
    // does not depend on the order above.
    ServiceLocator::InitializeServices();
  }

  void Frame() { world.Tick(1.0 / 60.0); }
  // Runs frames until the task ends (at most `frames`); rethrows its failure.
  void Await(engine::tasks::Task<>& task, int frames = 30) {
    // A task that has already ended runs no frame; the default limit of 30 frames is half a second
    // of game time at 1/60 s each.
    for (int i = 0; i < frames && !task.IsCompleted(); ++i) Frame();
    // ASSERT_TRUE returns from Await alone, so after a timeout Result is skipped but the calling
    // test carries on.
    ASSERT_TRUE(task.IsCompleted()) << "the task did not end";
    task.Result();
  }
  // Looks for a fragment in the kept messages. Warnings and plain messages are not kept, so they
  // cannot be found this way.
  bool Logged(const std::string& part) const {
    for (const auto& e : errors) {
      if (e.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::filesystem::path dataDir;
  engine::serial::TypeRegistry registry;
  // Outlives the scene world, as the registry's world does in the game.
  std::shared_ptr<engine::ecs::EcsWorld> ecs = std::make_shared<engine::ecs::EcsWorld>();
  engine::scene::World world{Options()};
  // Declared after world and so released before it. It lets world.Tick resume waiting tasks,
  // without which Await would run out of frames.
  engine::scene::PhaseRegistration tasks = engine::tasks::AttachScheduler(world);
  std::shared_ptr<core::levels::LevelLoader> loader =
      std::make_shared<core::levels::LevelLoader>(world);
  std::shared_ptr<core::levels::LevelsManager> levels =
      std::make_shared<core::levels::LevelsManager>();
  std::shared_ptr<core::configs::GameConfig> config;
  engine::scene::Ref<core::configs::SceneConfig> sceneConfig;
  engine::scene::Ref<input::VirtualGamePad> gamePad;
  std::vector<std::string> errors;
  engine::scene::LogSubscription logSubscription;
};

}  // namespace tarnwell::testing
