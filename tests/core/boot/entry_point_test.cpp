/*
 * Boots the game's core in a small test world and checks the order of its steps, what it registers
 * and how it reacts to trouble. BootTest.Boot builds the scene configuration and the boot object,
 * and each test then runs frames and reads the ServiceLocator, the logged errors and the boot's
 * own state. Start-up steps come first; loading begins when they are finished and any awaited
 * transition window has reported itself shown. Platform services, the service locator and the
 * counter are shared by the process, so the tests depend on the resets between them.
 */
#include "core/boot/entry_point.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/player_data_provider.h"
#include "core/data/settings_player_data.h"
#include "core/runner/ecs_systems_runner.h"
#include "engine/sdk/platform_services.h"
#include "engine/tasks/scheduler.h"
#include "presentation/audio/sound_controller.h"
#include "presentation/ui/elements/event_system_dispatcher.h"
#include "presentation/ui/ui_windows_provider.h"
#include "telemetry/ads/i_ads_service.h"
#include "telemetry/ads/interstitials_mode_provider.h"
#include "telemetry/ads/no_ads_manager.h"
#include "telemetry/ads/remote_ads_config_provider.h"
#include "telemetry/game_analytics/analytics_helper_service.h"
#include "tests/core/levels/level_world_fixture.h"
#include "tests/core/order_check.h"

namespace tarnwell::core {
namespace {

using testing::FollowsOrder;

// The boot's full lists; what is not built yet is absent from the game's lists.
const std::vector<std::string> kFullServices = {"EcsWorld",
                                                "EventBus",
                                                "TimelineReferenceManager",
                                                "SkipTrackDispatcher",
                                                "VirtualGamePad",
                                                "GameEventsUIProcessor",
                                                "AnalyticsTracker",
                                                "EcsSystemsFailTracker",
                                                "TutorialController",
                                                "ElementManager",
                                                "CutscenePlayer",
                                                "LevelsManager",
                                                "LevelLoader",
                                                "GameConfig",
                                                "SceneConfig",
                                                "SoundController",
                                                "VibrationsSettingsController",
                                                "NoAdsManager",
                                                "UIWindowsProvider",
                                                "RestrictionsProcessor",
                                                "ItemsService",
                                                "IAdsService",
                                                "PlayerService",
                                                "RemoteAdsConfigProvider",
                                                "InterstitialsModeProvider",
                                                "CheatsContainer",
                                                "AnalyticsHelperService",
                                                "AnalyticsPlayerData",
                                                "AnalyticsService"};
// Start-up steps in the order they must run. Tests append their own steps behind the shipped ones,
// where the services are already registered.
const std::vector<std::string> kFullStartUpSteps = {"SetTargetFrameRate",
                                                    "CheckPlatformServices",
                                                    "ShowTransitionWindow",
                                                    "CreateEventSystemDispatcher",
                                                    "RunMigration",
                                                    "SetupServices",
                                                    "InitConfigs",
                                                    "InitAnalytics",
                                                    "RegisterAnalyticsService",
                                                    "InitAnalyticsTimers",
                                                    "SendInstallFunnelStep",
                                                    "SendLoadingStartFunnelStep",
                                                    "UpdateSession",
                                                    "SendSessionEvents",
                                                    "StartSessionTimer",
                                                    "PostSilenceSound"};
// Steps of the loading phase. The services are initialised before the level is loaded, and the
// boot object is destroyed last because it is the one running these steps.
const std::vector<std::string> kFullGameLoadedSteps = {"SendCoreLoadingStartFunnelStep",
                                                       "InitializeServices",
                                                       "LoadSuitableLevel",
                                                       "SendCoreLoadingEndFunnelStep",
                                                       "PostVolumeResetSound",
                                                       "ShowGamePlayWindow",
                                                       "DestroyBootObject"};

TEST(BootOrder, ServicesAndStepsFollowTheBootsOrder) {
  // Guards the reference list itself against an entry lost or added by mistake; the order checks
  // below rely on it.
  ASSERT_EQ(kFullServices.size(), 29u);
  EXPECT_TRUE(FollowsOrder(BootServices(), kFullServices));
  EXPECT_TRUE(FollowsOrder(StartUpSteps(), kFullStartUpSteps));
  EXPECT_TRUE(FollowsOrder(GameLoadedSteps(), kFullGameLoadedSteps));
}

// Global because boot steps are plain functions without state of their own; the fixture's
// constructor sets it back to 0 for each test.
int gInitialized = 0;
struct CountingService final : IInitializableService {
  void Initialize() override { ++gInitialized; }
};
// Registers a service during start-up, to show that the later InitializeServices step also reaches
// services it was not written for.
engine::tasks::Task<> RegisterCounting(EntryPoint&) {
  ServiceLocator::Reg(std::make_shared<CountingService>());
  co_return;
}
// Keeps start-up unfinished for several frames, so a test can look at the boot while a step is
// still pending.
engine::tasks::Task<> WaitThreeFrames(EntryPoint&) {
  for (int i = 0; i < 3; ++i) {
    auto next = engine::tasks::NextFrame();
    co_await next;
  }
}
// Makes the boot wait for the transition window without opening one, so the test itself has to
// report the window as shown.
engine::tasks::Task<> ShowWindow(EntryPoint& boot) {
  boot.WaitForTransitionWindow();
  co_return;
}

// Adds the boot scene to the level world. The derived tests choose extra start-up steps and the
// timeout.
class BootTest : public testing::LevelWorldTest {
 protected:
  BootTest() {
    // A check result set by one test would otherwise reach the next, so the platform services are
    // reset both here and in the destructor.
    engine::sdk::PlatformServices::Reset();
    gInitialized = 0;
    // Starts from 0, so the 60 expected later can only come from the boot.
    world.GetTime().SetTargetFrameRate(0);
  }
  ~BootTest() override { engine::sdk::PlatformServices::Reset(); }

  // The boot scene: the scene configuration with its factory, and the boot object.
  void Boot(std::vector<BootStep> extraStartUp = {}, float timeout = 5.0f) {
    auto configObject = engine::scene::GameObject::Create(world, "SceneConfig");
    factory = configObject->AddComponent<ecs::common::PrefabFactory>();
    auto scene = configObject->AddComponent<configs::SceneConfig>();
    scene->PrefabFactory = factory;
    scene->SoundController = configObject->AddComponent<sound::SoundController>();
    auto bootObject = engine::scene::GameObject::Create(world, "Boot");
    // The object stays inactive while its fields and steps are filled in. Activating it wakes
    // EntryPoint, which would otherwise start without its scene configuration, timeout and step
    // list.
    bootObject->SetActive(false);
    boot = bootObject->AddComponent<EntryPoint>();
    boot->_sceneConfig = scene;
    boot->_timeout = timeout;
    std::vector<BootStep> steps = StartUpSteps();
    // Extra steps go behind the shipped ones, so they can use what those have set up, such as the
    // service locator.
    steps.insert(steps.end(), extraStartUp.begin(), extraStartUp.end());
    boot->SetSteps(steps, GameLoadedSteps());
    bootObject->SetActive(true);
    // Woken after the boot object, as a scene's later objects are.
    provider = engine::scene::GameObject::Create(world, "UIWindowsProvider")
                   ->AddComponent<ui_system::UIWindowsProvider>();
  }
  template <class T>
  bool Registered() {
    // Serves only to pick the type and receive the result; the pointer itself is not used.
    T* found = nullptr;
    return ServiceLocator::TryGet(found);
  }

  engine::scene::Ref<ecs::common::PrefabFactory> factory;
  // A reference rather than a raw pointer, so the tests can see that the boot object has been
  // destroyed.
  engine::scene::Ref<EntryPoint> boot;
  engine::scene::Ref<ui_system::UIWindowsProvider> provider;
};

// Follows a complete boot: one extra step registers the counting service, ten frames carry the
// boot through both phases, and the result is read afterwards.
TEST_F(BootTest, RegistersAndInitialisesItsServicesOnceLoadsTheFirstLevelAndGoes) {
  Boot({{"RegisterCounting", RegisterCounting}});
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(world.GetTime().TargetFrameRate(), 60);
  EXPECT_TRUE(Registered<engine::ecs::EcsWorld>());
  EXPECT_TRUE(Registered<EventBus>());
  EXPECT_TRUE(Registered<levels::LevelsManager>());
  EXPECT_TRUE(Registered<levels::LevelLoader>());
  EXPECT_TRUE(Registered<configs::GameConfig>());
  EXPECT_TRUE(Registered<configs::SceneConfig>());
  EXPECT_TRUE(Registered<settings::VibrationsSettingsController>());
  EXPECT_EQ(ServiceLocator::Get<ui_system::UIWindowsProvider>(), provider.Get())
      << "the provider woke before the services were registered";
  EXPECT_NE(common::EventSystemDispatcher::Instance(), nullptr);
  EXPECT_TRUE(Registered<ads::NoAdsManager>());
  EXPECT_TRUE(Registered<ads::IAdsService>());
  EXPECT_TRUE(Registered<ads::RemoteAdsConfigProvider>());
  EXPECT_TRUE(Registered<ads::InterstitialsModeProvider>());
  // Exactly one call: the service is neither missed nor initialised again when the level loads.
  EXPECT_EQ(gInitialized, 1);
  EXPECT_EQ(factory->World(), ServiceLocator::Get<engine::ecs::EcsWorld>())
      << "the scene configuration was initialised";
  const auto* level = ServiceLocator::Get<levels::LevelsManager>()->CurrentLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Id, "Test");
  auto runner = ServiceLocator::Get<levels::LevelLoader>()->LevelSystemsRunner();
  ASSERT_TRUE(runner);
  // A loaded level is not enough: its systems must have been started too.
  EXPECT_TRUE(runner->IsStarted());
  EXPECT_FALSE(boot) << "the boot object is gone";
  // Crash reporting and analytics collection are switched on when the platform check succeeds; the
  // next test shows crash reporting staying off after a failed check.
  EXPECT_TRUE(engine::sdk::CrashReporter::ReportUncaughtExceptionsAsFatal());
  EXPECT_TRUE(engine::sdk::AnalyticsCollection::Enabled());
  // The timers and the counter exist, and the session is being timed.
  auto* helper = ServiceLocator::Get<analytics::AnalyticsHelperService>();
  engine::scene::WallClock::Duration span;
  for (const char* timer : {"move_stick", "session_timer", "loading_time", "time_till_first_damage",
                            "time_till_first_movement", "level_time_real"}) {
    // Only the presence of each timer matters here, not whether it is running or how much time it
    // holds.
    EXPECT_TRUE(helper->TryGetTimeSpan(timer, span)) << timer;
  }
  EXPECT_TRUE(helper->IsCounterAdded("killed_police_units"));
  // The running timers are suspended before the span is read; a value above zero then shows that
  // the session timer had really been running.
  helper->SuspendRunningTimers();
  helper->TryGetTimeSpan("session_timer", span);
  EXPECT_GT(span.count(), 0);
  // The level fixture has no window templates: the boot goes on without its cover and its
  // gameplay window, naming both.
  EXPECT_EQ(errors,
            (std::vector<std::string>{"Cant find window UISystem/Windows/TransitionScreenUIWindow",
                                      "Ad banner is not implemented",
                                      "Cant find window UISystem/Windows/GamePlayUIWindow"}));
}

TEST_F(BootTest, AFailedPlatformCheckIsLoggedAndStartUpGoesOn) {
  // Has to be set before Boot, because the platform check is one of the first start-up steps.
  engine::sdk::PlatformServices::SetCheckResult(engine::sdk::DependencyStatus::UnavailableOther);
  Boot();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(Logged("Could not resolve all Firebase dependencies: UnavailableOther"));
  EXPECT_FALSE(engine::sdk::CrashReporter::ReportUncaughtExceptionsAsFatal());
  // After a failed check no default instance is created, yet the level below is still loaded and
  // the boot object still goes.
  EXPECT_FALSE(engine::sdk::PlatformServices::DefaultInstanceMade());
  EXPECT_NE(ServiceLocator::Get<levels::LevelsManager>()->CurrentLevel(), nullptr);
  EXPECT_FALSE(boot);
}

// Loading has two conditions, finished start-up and a shown window. The test holds each back in
// turn: first the waiting step, then the window.
TEST_F(BootTest, LoadingWaitsForEveryStartUpStepAndTheTransitionWindow) {
  Boot({{"WaitThreeFrames", WaitThreeFrames}, {"ShowTransitionWindow", ShowWindow}});
  Frame();
  // One frame is not enough for the step that waits three.
  EXPECT_FALSE(boot->StartUpFinished());
  EXPECT_FALSE(boot->LoadingStarted());
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(boot->StartUpFinished());
  EXPECT_FALSE(boot->LoadingStarted()) << "the window has not reported shown";
  // Services are initialised in the loading phase, so the counter stays at 0 while the window is
  // awaited.
  EXPECT_EQ(gInitialized, 0);
  // Start-up is already finished, so this call removes the last condition and loading starts
  // inside it, before another frame runs.
  boot->OnTransitionScreenUIWindowShown();
  EXPECT_TRUE(boot->LoadingStarted());
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_NE(ServiceLocator::Get<levels::LevelsManager>()->CurrentLevel(), nullptr);
  EXPECT_FALSE(boot);
}

TEST_F(BootTest, AnElapsedTimeoutIsOnlyLogged) {
  // A timeout of zero has run out as soon as it is looked at. The message is logged, and the boot
  // still loads the level and removes its object.
  Boot({}, 0.0f);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(Logged("Initialization timeout"));
  EXPECT_NE(ServiceLocator::Get<levels::LevelsManager>()->CurrentLevel(), nullptr);
  EXPECT_FALSE(boot);
}

// Builds the boot object by hand instead of through Boot, since the configuration path must be
// replaced before the object wakes.
TEST_F(BootTest, ADamagedConfigurationEndsStartUpWithAnError) {
  auto bootObject = engine::scene::GameObject::Create(world, "Boot");
  bootObject->SetActive(false);
  auto entry = bootObject->AddComponent<EntryPoint>();
  entry->_gameConfig = "Configs/Light/BadMode";
  bootObject->SetActive(true);
  // No frame is run: the error is already logged when activation returns. The first logged error
  // is added to the failure text, if there is one.
  EXPECT_TRUE(Logged("BadMode.json")) << (errors.empty() ? "" : errors.front());
  // Start-up ended before it registered its services, so no ECS world can be found.
  EXPECT_FALSE(Registered<engine::ecs::EcsWorld>());
}

}  // namespace
}  // namespace tarnwell::core
