/*
 * Holds the three ordered tables of the boot: services to register, start-up steps, and steps for
 * when the game has loaded. Each row pairs a name with a function that takes the EntryPoint, and
 * the functions hand results to one another through its members, such as _analyticsService and
 * _analyticsHelperService. SetupServices is itself a start-up step and walks the service table.
 * Rows therefore depend on earlier rows, and moving one can leave a later function with a null
 * pointer or an unprepared service.
 */
#include "core/boot/boot_lists.h"

#include <memory>

#include "core/boot/entry_point.h"
#include "core/config/game_config.h"
#include "core/config/scene_config.h"
#include "core/data/app_version.h"
#include "core/data/player_data_provider.h"
#include "core/data/player_save_data.h"
#include "core/data/save_migration.h"
#include "core/data/settings_player_data.h"
#include "core/event_bus/event_bus.h"
#include "core/levels/level_loader.h"
#include "core/levels/levels_manager.h"
#include "core/services/service_locator.h"
#include "engine/audio/sound_engine.h"
#include "engine/ecs/ecs_world.h"
#include "engine/haptics/haptics.h"
#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/world.h"
#include "engine/sdk/device_info.h"
#include "engine/sdk/platform_services.h"
#include "engine/tasks/scheduler.h"
#include "gameplay/items/items_service.h"
#include "gameplay/items/restrictions_processor.h"
#include "gameplay/monster/player_service.h"
#include "presentation/audio/sound_controller.h"
#include "presentation/audio/sound_ids.h"
#include "presentation/cutscenes/cutscene_player.h"
#include "presentation/input/virtual_game_pad.h"
#include "presentation/timeline/skip_track_dispatcher.h"
#include "presentation/timeline/timeline_reference.h"
#include "presentation/tutorial/element_manager.h"
#include "presentation/tutorial/tutorial_controller.h"
#include "presentation/ui/elements/event_system_dispatcher.h"
#include "presentation/ui/ui_windows_provider.h"
#include "presentation/ui/windows/game_events_ui_processor.h"
#include "presentation/ui/windows/game_play_ui_window.h"
#include "presentation/ui/windows/transition_screen_ui_window.h"
#include "telemetry/ads/ads_service.h"
#include "telemetry/ads/interstitials_mode_provider.h"
#include "telemetry/ads/no_ads_manager.h"
#include "telemetry/ads/remote_ads_config_provider.h"
#include "telemetry/cheats/cheats_container.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/analytics/diagnostic_panel.h"
#include "telemetry/game_analytics/analytics_helper_service.h"
#include "telemetry/game_analytics/analytics_player_data.h"
#include "telemetry/game_analytics/analytics_start.h"
#include "telemetry/game_analytics/analytics_tracker.h"
#include "telemetry/game_analytics/attribution_app_token.h"
#include "telemetry/game_analytics/ecs_systems_fail_tracker.h"

namespace tarnwell::core {
namespace {

// Reg receives a shared_ptr of exactly the T written at the call, and the locator is asked for
// services by type. To offer a service under an interface, build the pointer with that type first,
// as CreateAdsServeice does.
template <class T, class... Args>
void RegNew(Args&&... args) {
  ServiceLocator::Reg(std::make_shared<T>(std::forward<Args>(args)...));
}

// ---- services ----

void RegEcsWorld(EntryPoint&) {
  RegNew<engine::ecs::EcsWorld>();
}
void RegEventBus(EntryPoint&) {
  RegNew<EventBus>(8, 8);
}
void RegTimelineReferenceManager(EntryPoint&) {
  RegNew<timeline::TimelineReferenceManager>();
}
void RegSkipTrackDispatcher(EntryPoint&) {
  RegNew<timeline::SkipTrackDispatcher>();
}
// The on-screen stick's pad of the loaded scenes; none found registers none.
void RegVirtualGamePad(EntryPoint& boot) {
  ServiceLocator::Reg(boot.GetWorld().FindObjectOfType<input::VirtualGamePad>());
}
void RegGameEventsUIProcessor(EntryPoint&) {
  RegNew<ui::windows::GameEventsUIProcessor>();
}
void RegAnalyticsTracker(EntryPoint&) {
  RegNew<analytics::AnalyticsTracker>();
}
void RegEcsSystemsFailTracker(EntryPoint& boot) {
  RegNew<analytics::EcsSystemsFailTracker>(boot.GetWorld().GetTime());
}
// Dereferences the game config, so the boot must have one before SetupServices runs. This happens
// ahead of InitConfigs, which prepares upgradesConfig and leaves TutorialConfig alone.
void RegTutorialController(EntryPoint& boot) {
  RegNew<tutorial::TutorialController>(boot.GameConfig()->TutorialConfig);
}
void RegElementManager(EntryPoint&) {
  RegNew<tutorial::ElementManager>();
}
void RegCutscenePlayer(EntryPoint&) {
  RegNew<cutscenes::CutscenePlayer>();
}
void RegLevelsManager(EntryPoint&) {
  RegNew<levels::LevelsManager>();
}
void RegLevelLoader(EntryPoint& boot) {
  RegNew<levels::LevelLoader>(boot.GetWorld());
}
void RegGameConfig(EntryPoint& boot) {
  ServiceLocator::Reg(boot.GameConfig());
}
void RegSceneConfig(EntryPoint& boot) {
  ServiceLocator::Reg(boot._sceneConfig);
}
void RegSoundController(EntryPoint& boot) {
  // Either the scene config or its controller may be missing. Both cases are logged and leave this
  // service unregistered, and the boot carries on.
  if (!boot._sceneConfig || !boot._sceneConfig->SoundController) {
    engine::scene::LogError("SceneConfig has no SoundController; the settings cannot mute sound");
    return;
  }
  ServiceLocator::Reg(boot._sceneConfig->SoundController);
}
// The settings record is fetched during SetupServices, which the step table places after
// RunMigration, so the migration has already run over the saved data.
void RegVibrationsSettingsController(EntryPoint&) {
  RegNew<settings::VibrationsSettingsController>(
      data::PlayerDataProvider::Instance().GetPlayerDataByType<settings::SettingsPlayerData>());
}
void RegNoAdsManager(EntryPoint&) {
  RegNew<ads::NoAdsManager>();
}

// The provider's instance is set when it wakes; the boot scene's objects are all awake by now
// (see CheckPlatformServices).
void RegUIWindowsProvider(EntryPoint&) {
  auto* provider = ui_system::UIWindowsProvider::Instance();
  if (!provider) engine::scene::LogError("UIWindowsProvider is not awake; no window can be shown");
  ServiceLocator::Reg(engine::scene::Ref<ui_system::UIWindowsProvider>(provider));
}

void RegRestrictionsProcessor(EntryPoint&) {
  RegNew<restrictions::RestrictionsProcessor>();
}
void RegItemsService(EntryPoint& boot) {
  RegNew<items::ItemsService>(boot.GameConfig()->ItemsConfig.ItemsDef);
}
// The return type is the interface, so Reg sees IAdsService; RegNew with AdsService would hand
// over the concrete type instead.
std::shared_ptr<ads::IAdsService> CreateAdsServeice(EntryPoint& boot) {
  return std::make_shared<ads::AdsService>(boot.GetWorld());
}
void RegAdsService(EntryPoint& boot) {
  ServiceLocator::Reg(CreateAdsServeice(boot));
}
void RegRemoteAdsConfigProvider(EntryPoint&) {
  RegNew<ads::RemoteAdsConfigProvider>();
}
void RegInterstitialsModeProvider(EntryPoint&) {
  RegNew<ads::InterstitialsModeProvider>();
}
// Joins the debug panel made for the boot's world, when the run made one.
void RegCheatsContainer(EntryPoint& boot) {
  RegNew<cheats::CheatsContainer>(&boot.GetWorld());
}

// The player's shared state over the saved player record.
std::shared_ptr<player::PlayerService> CreatePlayerService() {
  // The service gets the address of the provider's record, not a copy: changes made through it
  // land in the saved record itself, and that record must outlive the service.
  auto service = std::make_shared<player::PlayerService>();
  service->PlayerSaveData =
      &data::PlayerDataProvider::Instance().GetPlayerDataByType<player_data::PlayerSaveData>();
  return service;
}
void RegPlayerService(EntryPoint&) {
  ServiceLocator::Reg(CreatePlayerService());
}
void RegAnalyticsHelperService(EntryPoint& boot) {
  // Kept on the boot as well as in the locator, because InitAnalyticsTimers and StartSessionTimer
  // reach the service through the boot.
  boot._analyticsHelperService = std::make_shared<analytics::AnalyticsHelperService>();
  ServiceLocator::Reg(boot._analyticsHelperService);
}

// ---- start-up steps ----

engine::tasks::Task<> SetTargetFrameRate(EntryPoint& boot) {
  boot.GetWorld().GetTime().SetTargetFrameRate(60);
  co_return;
}

engine::tasks::Task<> CheckPlatformServices(EntryPoint&) {
  using namespace engine::sdk;
  auto check = PlatformServices::CheckAndFixDependenciesAsync();
  const DependencyStatus status = co_await check;
  // A status other than Available is logged and the step still completes, so a device without
  // these services boots too, with crash reporting and analytics collection not switched on here.
  if (status == DependencyStatus::Available) {
    PlatformServices::DefaultInstance();
    CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
    AnalyticsCollection::SetEnabled(true);
  } else {
    engine::scene::LogError("Could not resolve all Firebase dependencies: " + ToString(status));
  }
  // The check's continuation runs off the main thread; the start-up resumes on the main thread
  // at the next frame, so every object of the boot scene (the window provider among them) has
  // woken before the steps below use it.
  auto resume = engine::tasks::NextFrame();
  co_await resume;
}

// Loading waits for the cover's shown report (or for the cover giving up).
engine::tasks::Task<> ShowTransitionWindow(EntryPoint& boot) {
  // Called before the screen is requested, so the boot is already waiting even if the shown
  // callback fires inside the call below.
  boot.WaitForTransitionWindow();
  // The callback can come late, after DestroyBootObject has removed the boot. The Ref then yields
  // null and the report is dropped, where a captured reference would dangle.
  engine::scene::Ref<EntryPoint> self(&boot);
  ui::windows::ShowTransitionScreen(
      [self] {
        if (EntryPoint* b = self.Get()) b->OnTransitionScreenUIWindowShown();
      },
      boot._timeout);
  // Ends without awaiting the screen, so the steps that follow do not wait for the cover to
  // appear.
  co_return;
}

engine::tasks::Task<> CreateEventSystemDispatcher(EntryPoint& boot) {
  common::EventSystemDispatcher::Create(boot.GetWorld());
  co_return;
}

// Has to precede SetupServices, which hands the player and settings records to services; migrating
// later would change data already in use.
engine::tasks::Task<> RunMigration(EntryPoint&) {
  player_data_system::SaveMigrationSystem(
      player_data_system::GameMigrators(data::kApplicationVersion),
      data::PlayerDataProvider::Instance())
      .Run();
  co_return;
}

engine::tasks::Task<> SetupServices(EntryPoint& boot) {
  // Runs straight through without suspending, in table order. An exception from one registration
  // leaves the rows after it unregistered.
  for (const BootService& service : BootServices()) service.Register(boot);
  co_return;
}

// Comes after SetupServices, so a constructor run there cannot count on upgradesConfig being
// ready, though it may keep the config for later use.
engine::tasks::Task<> InitConfigs(EntryPoint& boot) {
  boot.GameConfig()->upgradesConfig.Init(
      configs::ResourceTextLoader(boot.GetWorld().GetResources()));
  co_return;
}

engine::tasks::Task<> InitAnalytics(EntryPoint& boot) {
  // This local lives in the coroutine's frame, so it stays valid until the awaited initialisation
  // below has finished.
  const auto eventsContainer =
      analytics::LoadEventsContainer(boot.GetWorld().GetResources(), boot.eventsContainer);
  // The device info gets the folder of the settings file, not the file: for saves/settings.dat it
  // would be saves.
  auto device = std::make_shared<engine::sdk::SystemDeviceInfo>(
      engine::scene::SettingsStore::Main().File().parent_path());
  // Points to a shared object that the boot does not own. SendInstallStep and StartSession
  // dereference it, so they belong after this step.
  boot._analyticsPlayerData = &analytics::TheAnalyticsPlayerData();
  std::string appToken = analytics::ReadAttributionAppToken(
      boot.GetWorld().GetResources(), analytics::AttributionAppTokenFromEnvironment());
  auto init = analytics::InitAnalytics(eventsContainer, std::move(device), std::move(appToken));
  boot._analyticsService = co_await init;
  // The initialisation may yield no service; the diagnostics panel needs one and is then left out.
  if (boot._analyticsService) {
    quillast::analytics::InstallDiagnosticsPanel(*boot._analyticsService, boot.GetWorld());
  }
}

engine::tasks::Task<> RegisterAnalyticsService(EntryPoint& boot) {
  analytics::RegisterAnalyticsService(boot._analyticsService);
  co_return;
}

// Needs the helper service that RegAnalyticsHelperService stores on the boot, hence its place
// after SetupServices.
engine::tasks::Task<> InitAnalyticsTimers(EntryPoint& boot) {
  analytics::InitAnalyticsTimers(*boot._analyticsHelperService);
  co_return;
}

// Uses both the service and the player data, which InitAnalytics sets together.
engine::tasks::Task<> SendInstallStep(EntryPoint& boot) {
  analytics::SendInstallStep(*boot._analyticsService, *boot._analyticsPlayerData);
  co_return;
}

engine::tasks::Task<> SendLaunchscreenLoadingStart(EntryPoint& boot) {
  analytics::SendLaunchscreenLoadingStart(*boot._analyticsService);
  co_return;
}

engine::tasks::Task<> StartSession(EntryPoint& boot) {
  analytics::StartSession(*boot._analyticsPlayerData);
  co_return;
}

// Listed after StartSession, so the session's data has been updated by the time its events go out.
engine::tasks::Task<> SendSessionEvents(EntryPoint& boot) {
  analytics::SendSessionEvents(*boot._analyticsService);
  co_return;
}

// Follows InitAnalyticsTimers in the table, so the timers are set up before this one is started.
engine::tasks::Task<> StartSessionTimer(EntryPoint& boot) {
  boot._analyticsHelperService->StartTimer(analytics::AnalyticsTimerIds::SessionTimer);
  co_return;
}

// Everything stays silent from here until the game has loaded.
engine::tasks::Task<> PostSilenceSound(EntryPoint& boot) {
  engine::haptics::Haptics::Initialize();
  // Posted on the boot's own game object. PostVolumeResetSound posts the matching reset on the
  // same object, so that step must run before DestroyBootObject.
  engine::audio::SoundEngine::For(boot.GetWorld())
      .PostEvent(sound::SoundIds::EVENTS::MASTER_VOLUME_SILENCE, boot.GetGameObject());
  co_return;
}

// ---- once loaded ----

// A boot run with other start-up steps may have no analytics to tell.
engine::tasks::Task<> SendCoreLoadingStart(EntryPoint& boot) {
  if (boot._analyticsService) analytics::SendCoreLoadingStart(*boot._analyticsService);
  co_return;
}

engine::tasks::Task<> SendCoreLoadingEnd(EntryPoint& boot) {
  if (boot._analyticsService) analytics::SendCoreLoadingEnd(*boot._analyticsService);
  co_return;
}

engine::tasks::Task<> PostVolumeResetSound(EntryPoint& boot) {
  engine::audio::SoundEngine::For(boot.GetWorld())
      .PostEvent(sound::SoundIds::EVENTS::MASTER_VOLUME_RESET, boot.GetGameObject());
  co_return;
}

// Runs once the whole service table has been registered, and before LoadSuitableLevel, so the
// level is loaded with initialised services.
engine::tasks::Task<> InitializeServices(EntryPoint&) {
  ServiceLocator::InitializeServices();
  co_return;
}

engine::tasks::Task<> LoadSuitableLevel(EntryPoint&) {
  // The result of Get is used at once, so LevelsManager must be registered by then. Awaiting the
  // load holds back the steps after it: the end-of-loading event, the volume reset and the game
  // window.
  auto load = ServiceLocator::Get<levels::LevelsManager>()->LoadSuitableLevel();
  co_await load;
}

engine::tasks::Task<> ShowGamePlayWindow(EntryPoint&) {
  using ui::windows::GamePlayUIWindow;
  // Without a provider there is no window to show and the step quietly completes;
  // RegUIWindowsProvider checks for the same condition and logs it.
  if (auto* provider = ui_system::UIWindowsProvider::Instance()) {
    provider->ShowWindowSafe<GamePlayUIWindow>(
        std::make_shared<GamePlayUIWindow::WindowParameters>(true));
  }
  co_return;
}

// Must stay the last row, since the other loaded steps take their world, game object and analytics
// service from the boot.
engine::tasks::Task<> DestroyBootObject(EntryPoint& boot) {
  engine::scene::Object::Destroy(
      engine::scene::Ref<engine::scene::GameObject>(&boot.GetGameObject()));
  co_return;
}

}  // namespace

// The table is built at the first call and lives until the program ends, so the returned reference
// can be kept. Row order is registration order: a service whose constructor asks the locator for
// another one needs a row below it.
const std::vector<BootService>& BootServices() {
  static const std::vector<BootService> services = {
      {"EcsWorld", RegEcsWorld},
      {"EventBus", RegEventBus},
      {"TimelineReferenceManager", RegTimelineReferenceManager},
      {"SkipTrackDispatcher", RegSkipTrackDispatcher},
      {"VirtualGamePad", RegVirtualGamePad},
      {"GameEventsUIProcessor", RegGameEventsUIProcessor},
      {"AnalyticsTracker", RegAnalyticsTracker},
      {"EcsSystemsFailTracker", RegEcsSystemsFailTracker},
      {"TutorialController", RegTutorialController},
      {"ElementManager", RegElementManager},
      {"CutscenePlayer", RegCutscenePlayer},
      {"LevelsManager", RegLevelsManager},
      {"LevelLoader", RegLevelLoader},
      {"GameConfig", RegGameConfig},
      {"SceneConfig", RegSceneConfig},
      {"SoundController", RegSoundController},
      {"VibrationsSettingsController", RegVibrationsSettingsController},
      {"NoAdsManager", RegNoAdsManager},
      {"UIWindowsProvider", RegUIWindowsProvider},
      {"RestrictionsProcessor", RegRestrictionsProcessor},
      {"ItemsService", RegItemsService},
      {"IAdsService", RegAdsService},
      {"PlayerService", RegPlayerService},
      {"RemoteAdsConfigProvider", RegRemoteAdsConfigProvider},
      {"InterstitialsModeProvider", RegInterstitialsModeProvider},
      {"CheatsContainer", RegCheatsContainer},
      {"AnalyticsHelperService", RegAnalyticsHelperService},
  };
  return services;
}

// Row names are labels and can differ from the function they run: UpdateSession runs StartSession,
// and SendInstallFunnelStep runs SendInstallStep. The order to keep is CheckPlatformServices and
// RunMigration before SetupServices, then InitAnalytics, then the steps that use the analytics
// service or player data.
const std::vector<BootStep>& StartUpSteps() {
  static const std::vector<BootStep> steps = {
      {"SetTargetFrameRate", SetTargetFrameRate},
      {"CheckPlatformServices", CheckPlatformServices},
      {"ShowTransitionWindow", ShowTransitionWindow},
      {"CreateEventSystemDispatcher", CreateEventSystemDispatcher},
      {"RunMigration", RunMigration},
      {"SetupServices", SetupServices},
      {"InitConfigs", InitConfigs},
      {"InitAnalytics", InitAnalytics},
      {"RegisterAnalyticsService", RegisterAnalyticsService},
      {"InitAnalyticsTimers", InitAnalyticsTimers},
      {"SendInstallFunnelStep", SendInstallStep},
      {"SendLoadingStartFunnelStep", SendLaunchscreenLoadingStart},
      {"UpdateSession", StartSession},
      {"SendSessionEvents", SendSessionEvents},
      {"StartSessionTimer", StartSessionTimer},
      {"PostSilenceSound", PostSilenceSound},
  };
  return steps;
}

// The loading events bracket service initialisation and the level load, so moving either outside
// that pair changes what the two events span. Sound comes back after the level is loaded and
// before the game window is requested.
const std::vector<BootStep>& GameLoadedSteps() {
  static const std::vector<BootStep> steps = {
      {"SendCoreLoadingStartFunnelStep", SendCoreLoadingStart},
      {"InitializeServices", InitializeServices},
      {"LoadSuitableLevel", LoadSuitableLevel},
      {"SendCoreLoadingEndFunnelStep", SendCoreLoadingEnd},
      {"PostVolumeResetSound", PostVolumeResetSound},
      {"ShowGamePlayWindow", ShowGamePlayWindow},
      {"DestroyBootObject", DestroyBootObject},
  };
  return steps;
}

}  // namespace tarnwell::core
