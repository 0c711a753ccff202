/*
 * Sets up a complete world for testing the shipped windows: copied assets, the UI root scene, game
 * services, adverts, analytics and sound, with recording or simulated ends where results must be
 * inspected. The constructor only prepares the folder; a test may change it and then calls Open,
 * which builds the world and registers the services. From there a test shows windows through
 * Provider(), presses their parts, steps frames and looks at errors, sounds or recorded events.
 * Open can be called again, since it closes the previous world first. The services share state
 * through the service locator, so the order of registration matters.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/base/progress.h"
#include "core/config/game_config.h"
#include "core/data/player_data_provider.h"
#include "core/data/player_save_data.h"
#include "core/event_bus/event_bus.h"
#include "core/levels/level_loader.h"
#include "core/levels/levels_manager.h"
#include "core/services/service_locator.h"
#include "engine/anim/animator.h"
#include "engine/audio/recording_backend.h"
#include "engine/audio/sound_engine.h"
#include "engine/ecs/ecs_world.h"
#include "engine/fx/fx_types.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/world.h"
#include "engine/sdk/ads_simulated_network.h"
#include "engine/sdk/device_info.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "engine/tween/tween_types.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"
#include "gameplay/items/items_service.h"
#include "gameplay/items/restrictions_processor.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/world/blur_camera.h"
#include "presentation/audio/sound_controller.h"
#include "presentation/input/virtual_game_pad.h"
#include "presentation/tutorial/tutorial_types.h"
#include "presentation/ui/ui_types.h"
#include "presentation/ui/ui_windows_provider.h"
#include "telemetry/ads/ads_service.h"
#include "telemetry/ads/interstitials_mode_provider.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/analytics/device_info_provider.h"
#include "telemetry/game_analytics/analytics_helper_service.h"
#include "telemetry/game_analytics/analytics_player_data.h"
#include "telemetry/game_analytics/analytics_start.h"
#include "telemetry/game_analytics/analytics_tracker.h"
#include "telemetry/game_analytics/extra_base_parameters_provider.h"
#include "tests/telemetry/analytics/analytics_test_support.h"

namespace tarnwell::ui::windows::testing {

// The shipped window templates in a world of their own, over an assets folder with a copy of the
// shipped UI resources (so a test can drop the build information or swap a template), with the
// UI root of tests/fixtures/ui, the services the windows take from the registry, the real
// analytics service over the shipped table with a recording back-end, and the ads service over
// the simulated network. Everything logged as an error is kept.
class WindowsWorld : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540, kHeight = 960;

  // The process id in the folder name keeps test processes running at the same time apart.
  WindowsWorld()
      : dir_(std::filesystem::temp_directory_path() /
             ("tarnwell_windows_" + std::to_string(::getpid()))),
        store_("windows_store") {
    namespace fs = std::filesystem;
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(dir_);
    const fs::path shipped = fs::path(TARNWELL_ASSETS_DIR) / "resources";
    // Copies: resources may not lead outside their root.
    fs::create_directories(dir_ / "resources");
    for (const char* part : {"UI", "Analytics", "UISystem", "AppBuildInfo.json"}) {
      fs::copy(shipped / part, dir_ / "resources" / part, fs::copy_options::recursive);
    }
  }
  ~WindowsWorld() override {
    // The world goes first, while the provider, the store and the folder it was built on still
    // exist.
    Close();
    // The provider was built on this fixture's store, so it must not stay installed once the store
    // is destroyed.
    core::data::PlayerDataProvider::SetInstance(nullptr);
    // The default input system outlives the fixture, so scripted values are removed for the next
    // test.
    engine::input::InputSystem::Default().ResetSource(engine::input::InputSource::Scripted);
    engine::scene::SetLogEcho(true);
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path WindowsDir() const { return dir_ / "resources" / "UISystem" / "Windows"; }

  // Builds the world; tests that change the assets folder do it first.
  void Open() {
    Close();
    // Errors still reach the list through the subscription below; they are just not echoed to the
    // output.
    engine::scene::SetLogEcho(false);
    log_ = engine::scene::SubscribeLog([this](const engine::scene::LogMessage& m) {
      if (m.type == engine::scene::LogType::Error || m.type == engine::scene::LogType::Exception)
        errors.push_back(m.message);
    });
    core::ServiceLocator::Clear();
    // Has to be in place before RegisterServices, which takes the player's save record from it.
    core::data::PlayerDataProvider::SetInstance(std::make_unique<core::data::PlayerDataProvider>(
        *store_, "1.0.0", core::data::PlayerDataProvider::GameRecordTypes()));
    engine::render::Screen::SetSize(kWidth, kHeight);
    // The registry lives through repeated calls to Open, so one known type is enough to tell that
    // all of them were registered earlier.
    if (!registry_.Find("Image")) {
      engine::ui::RegisterUiTypes(registry_);
      engine::anim::RegisterAnimTypes(registry_);
      engine::tween::RegisterTweenTypes(registry_);
      engine::fx::RegisterFxTypes(registry_);
      ui_system::RegisterUiSystemTypes(registry_);
      blur::RegisterBlurTypes(registry_);
      // The gameplay window's template carries tutorial elements.
      tutorial::RegisterTutorialTypes(registry_);
    }
    engine::scene::WorldOptions options;
    // The world reads from the copied folder, so changes made before Open take effect without
    // touching the shipped files.
    options.assetsRoot = dir_;
    world_ = std::make_unique<engine::scene::World>(options);
    engine::serial::Install(*world_, registry_);
    engine::ui::InstallUiLoaders(*world_);
    engine::anim::InstallAnimLoaders(*world_);
    tasks_ = engine::tasks::AttachScheduler(*world_);
    engine::ui::UISystem::For(*world_).SetInput(&input);
    auto backend = std::make_unique<engine::audio::RecordingBackend>();
    // The engine takes ownership in the next line, so only this plain pointer is left for reading
    // the recorded sounds.
    sounds = backend.get();
    engine::audio::SoundEngine::For(*world_).SetBackend(std::move(backend));
    const auto root = world_->Scenes().CreateScene("UiRoot");
    // The scene file lies outside this world's assets folder, so it is read by its full path into
    // a scene created for it.
    engine::serial::LoadSceneFile(
        *world_, registry_, root,
        std::filesystem::path(TARNWELL_TEST_FIXTURES) / "ui" / "scenes" / "UiRoot.scene.json",
        "UiRoot");
    // Comes after the root scene, because the windows provider registered there is a component of
    // that scene.
    RegisterServices();
    Frames(1);       // the pad and the provider start
    errors.clear();  // what setting up reported
  }

  // The registrations are dropped while the world they are attached to still exists, then the
  // world goes, and the locator is emptied last.
  void Close() {
    tasks_ = {};
    stepping_ = {};
    ads_.reset();
    world_.reset();
    core::ServiceLocator::Clear();
  }

  void RegisterServices() {
    using core::ServiceLocator;
    ecs = std::make_shared<engine::ecs::EcsWorld>();
    bus = std::make_shared<core::EventBus>();
    ServiceLocator::Reg(ecs);
    ServiceLocator::Reg(bus);
    ServiceLocator::Reg(std::make_shared<analytics::AnalyticsTracker>());
    auto padObject = engine::scene::GameObject::Create(*world_, "VirtualGamePad");
    pad = padObject->AddComponent<input::VirtualGamePad>();
    ServiceLocator::Reg(pad);
    config = std::make_shared<core::configs::GameConfig>();
    ServiceLocator::Reg(config);
    player = std::make_shared<player::PlayerService>();
    // Points into the record held by the data provider, so changes made by the player service land
    // in the save data itself.
    player->PlayerSaveData = &core::data::PlayerDataProvider::Instance()
                                  .GetPlayerDataByType<core::player_data::PlayerSaveData>();
    ServiceLocator::Reg(player);
    // Money is the only item defined in this world.
    core::items::ItemDef money;
    money.ItemType = core::items::ItemType::Money;
    items = std::make_shared<core::items::ItemsService>(std::vector<core::items::ItemDef>{money});
    items->Initialize();
    ServiceLocator::Reg(items);
    sound = engine::scene::GameObject::Create(*world_, "SceneConfig")
                ->AddComponent<sound::SoundController>();
    ServiceLocator::Reg(sound);
    ServiceLocator::Reg(
        engine::scene::Ref<ui_system::UIWindowsProvider>(ui_system::UIWindowsProvider::Instance()));
    ServiceLocator::Reg(std::make_shared<ads::InterstitialsModeProvider>());
    network = std::make_shared<engine::sdk::SimulatedAdsNetwork>();
    // Without this the network would not advance with the world's frames and a started advert
    // would not finish.
    stepping_ = network->AttachTo(*world_);
    ads_ = std::make_shared<ads::AdsService>(*world_, network);
    ads_->Initialize();
    ServiceLocator::Reg(std::static_pointer_cast<ads::IAdsService>(ads_));
    // Levels with an empty catalogue: a reload logs its error and shows the start panel again.
    ServiceLocator::Reg(std::make_shared<core::restrictions::RestrictionsProcessor>());
    ServiceLocator::Reg(std::make_shared<core::levels::LevelLoader>(*world_));
    auto levels = std::make_shared<core::levels::LevelsManager>();
    ServiceLocator::Reg(levels);
    levels->Initialize();
    OpenAnalytics();
  }

  void OpenAnalytics() {
    data = &analytics::TheAnalyticsPlayerData();
    // The deleter does nothing because the data is not owned here; the locator merely needs a
    // shared pointer.
    core::ServiceLocator::Reg(std::shared_ptr<analytics::AnalyticsPlayerData>(data, [](auto*) {}));
    // Kept as a member because the service is given its address and goes on using it.
    table_ = analytics::LoadEventsContainer(world_->GetResources());
    analyticsService =
        std::make_shared<quillast::analytics::AnalyticsService>(&table_, nullptr, *store_);
    helper_ = std::make_shared<analytics::AnalyticsHelperService>();
    analytics::InitAnalyticsTimers(*helper_);
    core::ServiceLocator::Reg(helper_);
    // Parameter providers and the recording back-end are added before Initialize, so they are
    // there when the service starts.
    analyticsService->RegisterParameterProvider(
        std::make_shared<quillast::analytics::DeviceInfoProvider>(
            std::make_shared<engine::sdk::FakeDeviceInfo>()));
    analyticsService->RegisterParameterProvider(
        std::make_shared<analytics::ExtraBaseParametersProvider>());
    recorded = std::make_shared<analytics_test::RecordingBackend>();
    analyticsService->RegisterAnalyticsProvider(recorded);
    quillast::base::Progress progress;
    auto init = analyticsService->Initialize(progress);
    // An empty failure text means that initialization succeeded.
    EXPECT_EQ(analytics_test::FailureOf(init), "");
    core::ServiceLocator::Reg(analyticsService);
  }

  ui_system::UIWindowsProvider& Provider() { return *ui_system::UIWindowsProvider::Instance(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      input.Update();
      world_->Tick(1.0 / 60.0);
    }
  }
  // Adding a half rounds to the nearest frame instead of cutting down: 0.33 s is 19.8 frames and
  // runs 20, where truncation would run 19.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // A press and release of the pointer at the middle of the object's rectangle, as a player
  // would; the event system's raycast decides what is hit.
  void Press(const engine::scene::GameObject& target) {
    const auto rect = target.GetComponent<engine::ui::RectTransform>();
    ASSERT_TRUE(rect) << target.Name();
    const auto c = rect->GetWorldCorners();
    // The middle between two opposite corners holds whatever the pivot of the rectangle is.
    const glm::vec2 at((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    // Press and release need a frame each, as the event system sees only the state at each tick.
    for (bool down : {true, false}) {
      input.SetValue(engine::input::paths::kMousePosition, at);
      input.SetButton(engine::input::paths::kMouseLeft, down);
      Frames(1);
    }
  }
  // The named object below a window's root.
  template <class W>
  engine::scene::GameObject& Part(const engine::scene::Ref<W>& window, const char* path) {
    auto* t = window->GetTransform().Find(path);
    // The function returns a reference, so a wrong path is reported by an exception that names it
    // and ends the test.
    if (!t) throw std::runtime_error(std::string("no ") + path);
    return t->GetGameObject();
  }

  // The onboarding steps and event ids delivered so far, in order.
  std::vector<std::string> Delivered() const {
    std::vector<std::string> ids;
    for (const auto& event : recorded->events) {
      const auto* step = event->Parameters().Find("step_id");
      const auto* action = event->Parameters().Find("action");
      // The step id wins if there is one; otherwise an action is appended to the event id, so an
      // event "a" with the action "b" gives "a b", and with neither the id stands alone. Both
      // parameters must hold strings, or std::get throws.
      ids.push_back(step     ? std::get<std::string>(*step)
                    : action ? event->Id() + " " + std::get<std::string>(*action)
                             : event->Id());
    }
    return ids;
  }
  // A part of the message is enough, so tests need not repeat paths or other details around it.
  bool Logged(const std::string& part) const {
    for (const auto& e : errors) {
      if (e.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::filesystem::path dir_;
  analytics_test::TempStore store_;
  // Declared before the world, so it is destroyed after it; the installed loaders work with this
  // registry.
  engine::serial::TypeRegistry registry_;
  std::unique_ptr<engine::scene::World> world_;
  engine::scene::PhaseRegistration tasks_, stepping_;
  engine::input::InputSystem input;
  engine::audio::RecordingBackend* sounds = nullptr;
  engine::scene::LogSubscription log_;
  // Open empties this at its end, so it holds what was logged after the set-up.
  std::vector<std::string> errors;
  std::shared_ptr<engine::ecs::EcsWorld> ecs;
  std::shared_ptr<core::EventBus> bus;
  engine::scene::Ref<input::VirtualGamePad> pad;
  std::shared_ptr<core::configs::GameConfig> config;
  std::shared_ptr<player::PlayerService> player;
  std::shared_ptr<core::items::ItemsService> items;
  engine::scene::Ref<sound::SoundController> sound;
  std::shared_ptr<engine::sdk::SimulatedAdsNetwork> network;
  std::shared_ptr<ads::AdsService> ads_;
  quillast::analytics::EventsContainer table_;
  std::shared_ptr<quillast::analytics::AnalyticsService> analyticsService;
  std::shared_ptr<analytics_test::RecordingBackend> recorded;
  std::shared_ptr<analytics::AnalyticsHelperService> helper_;
  analytics::AnalyticsPlayerData* data = nullptr;
};

}  // namespace tarnwell::ui::windows::testing
