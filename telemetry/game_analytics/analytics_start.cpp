/*
 * Assembles the analytics service at startup and offers the session and first onboarding steps as
 * separate calls. InitAnalytics registers the player record, adds the parameter providers and
 * back-ends, and only then initializes the service; RegisterAnalyticsService publishes the result
 * in a call of its own. The order of the step functions is up to the caller.
 */
#include "telemetry/game_analytics/analytics_start.h"

#include <stdexcept>

#include "core/base/progress.h"
#include "core/data/player_data_provider.h"
#include "core/services/service_locator.h"
#include "engine/scene/resources.h"
#include "engine/serial/config_asset.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/analytics/debug_log_analytics_provider.h"
#include "telemetry/analytics/device_info_provider.h"
#include "telemetry/game_analytics/adjust_analytics_provider.h"
#include "telemetry/game_analytics/analytics_helper_service.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "telemetry/game_analytics/analytics_player_data.h"
#include "telemetry/game_analytics/extra_base_parameters_provider.h"
#include "telemetry/game_analytics/onboarding_funnel.h"

namespace tarnwell::analytics {

namespace qa = quillast::analytics;
using Steps = FunnelStepsConstantsInitialOnboarding;

// Throws runtime_error for a rejected path or a table that isn't found. CheckPath returns a text
// when something is wrong, so a filled result means failure.
qa::EventsContainer LoadEventsContainer(engine::scene::Resources& resources,
                                        std::string_view path) {
  if (auto why = engine::scene::Resources::CheckPath(path)) throw std::runtime_error(*why);
  const auto file = resources.FindFile(path, {".json"});
  if (!file) throw std::runtime_error("event table '" + std::string(path) + "' not found");
  return engine::serial::LoadConfigAsset<qa::EventsContainer>(*file);
}

AnalyticsPlayerData& TheAnalyticsPlayerData() {
  return core::data::PlayerDataProvider::Instance().GetPlayerDataByType<AnalyticsPlayerData>();
}

// The service gets eventsContainer by address, and a coroutine doesn't copy what a reference
// parameter refers to, so the caller keeps the table alive for the task and for the service it
// returns.
engine::tasks::Task<std::shared_ptr<qa::AnalyticsService>> InitAnalytics(
    const qa::EventsContainer& eventsContainer,
    std::shared_ptr<const engine::sdk::IDeviceInfo> device, std::string appToken) {
  // The provider owns the record; the registry only points at it.
  AnalyticsPlayerData& data = TheAnalyticsPlayerData();
  // The empty deleter keeps the shared_ptr from destroying a record it doesn't own when its last
  // copy goes.
  core::ServiceLocator::Reg(std::shared_ptr<AnalyticsPlayerData>(&data, [](auto*) {}));
  auto service = std::make_shared<qa::AnalyticsService>(&eventsContainer, nullptr);
  service->RegisterParameterProvider(std::make_shared<qa::DeviceInfoProvider>(std::move(device)));
  service->RegisterParameterProvider(std::make_shared<ExtraBaseParametersProvider>());
  service->RegisterAnalyticsProvider(std::make_shared<qa::DebugLogAnalyticsProvider>());
  service->RegisterAnalyticsProvider(
      std::make_shared<AdjustAnalyticsProvider>(std::move(appToken)));
  // Lives in the coroutine frame, so the reference passed to Initialize stays valid while this
  // task is suspended.
  quillast::base::Progress progress;
  co_await service->Initialize(progress);
  co_return service;
}

void RegisterAnalyticsService(std::shared_ptr<qa::AnalyticsService> service) {
  core::ServiceLocator::Reg(std::move(service));
}

// Only adds the entries and starts none of them. A second call on the same helper changes nothing
// but warns for each name.
void InitAnalyticsTimers(AnalyticsHelperService& helper) {
  for (const char* name :
       {AnalyticsTimerIds::MoveStickTimer, AnalyticsTimerIds::SessionTimer,
        AnalyticsTimerIds::LevelLoadingTimer, AnalyticsTimerIds::TimeTillFirstDamage,
        AnalyticsTimerIds::TimeTillFirstMovement, AnalyticsTimerIds::LevelTimeReal}) {
    helper.AddTimer(name);
  }
  helper.AddCounter(AnalyticsCounterIds::KilledPoliceUnits);
}

void SendInstallStep(qa::AnalyticsService& service, AnalyticsPlayerData& data) {
  // The flag is saved with the player record, so later runs skip the step too.
  if (data.IsInstall()) return;
  // Sent before the flag is set: if sending throws, the flag stays false and a later call tries
  // again.
  SendOnboardingStep(service, Steps::D0001Install);
  data.SetIsInstall();
}

// Unlike the install step, no flag is checked here, so each call passes the step on to
// SendOnboardingStep. The same holds for the three loading steps below.
void SendLaunchscreenLoadingStart(qa::AnalyticsService& service) {
  SendOnboardingStep(service, Steps::D0002LaunchscreenLoadingStart);
}

// A stored session id of 4 becomes 5, and the level goes back to 1, the record's default. Both
// setters save on their own.
void StartSession(AnalyticsPlayerData& data) {
  data.IncreaseSessionId();
  data.SetLevelId(1);
}

void SendSessionEvents(qa::AnalyticsService& service) {
  service.SendEvent(EventsIds::SessionStart);
  service.SendEvent(EventsIds::UserStatus);
}

void SendLaunchscreenLoadingEnd(qa::AnalyticsService& service) {
  SendOnboardingStep(service, Steps::D0003LaunchscreenLoadingEnd);
}

void SendCoreLoadingStart(qa::AnalyticsService& service) {
  SendOnboardingStep(service, Steps::D0004CoreLoadingStart);
}

void SendCoreLoadingEnd(qa::AnalyticsService& service) {
  SendOnboardingStep(service, Steps::D0005CoreLoadingEnd);
}

}  // namespace tarnwell::analytics
