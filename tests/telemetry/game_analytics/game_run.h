/*
 * Plays one launch of the game for a test: it opens the records over a store, registers the
 * services, initialises an analytics service with a recording back-end and sends the launch steps.
 * Building another run over the same store, once it is reopened, acts as the next launch. The
 * registry and the provider are shared by the whole process, so one run has to be destroyed before
 * the next is built. Tests then read back what was delivered, in order.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/progress.h"
#include "core/data/player_data_provider.h"
#include "core/services/service_locator.h"
#include "engine/scene/world.h"
#include "engine/sdk/device_info.h"
#include "gameplay/items/items_service.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/analytics/device_info_provider.h"
#include "telemetry/game_analytics/analytics_helper_service.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "telemetry/game_analytics/analytics_player_data.h"
#include "telemetry/game_analytics/analytics_start.h"
#include "telemetry/game_analytics/extra_base_parameters_provider.h"
#include "tests/telemetry/analytics/analytics_test_support.h"

namespace analytics_test {

namespace ga = tarnwell::analytics;
using core_provider = tarnwell::core::data::PlayerDataProvider;

inline qa::EventsContainer ShippedTable() {
  engine::scene::WorldOptions options;
  options.assetsRoot = TARNWELL_ASSETS_DIR;
  // Needed only while the table is loaded; the result is returned by value and outlives it.
  engine::scene::World world(options);
  return ga::LoadEventsContainer(world.GetResources());
}

// The game's records over a store, as the provider of the game.
inline core_provider& GameProvider(engine::scene::SettingsStore& store) {
  // Replaces the provider of the process, so references to records of the previous one are no
  // longer valid.
  core_provider::SetInstance(
      std::make_unique<core_provider>(store, "1.0.0", core_provider::GameRecordTypes()));
  return core_provider::Instance();
}

// One start of the game over a store: records and the services the base parameters read,
// service from the shipped table with the device and base parameters and a recording back-end,
// then the launch steps.
class GameRun {
 public:
  // The service is given the address of the table, so the caller must pass one that outlives the
  // run, not a temporary.
  GameRun(engine::scene::SettingsStore& store, const qa::EventsContainer& table)
      : provider_(GameProvider(store)),
        data(provider_.GetPlayerDataByType<ga::AnalyticsPlayerData>()),
        service(&table, nullptr, store),
        backend(std::make_shared<RecordingBackend>()) {
    tarnwell::core::ServiceLocator::Clear();
    tarnwell::core::ServiceLocator::Reg(
        std::shared_ptr<ga::AnalyticsPlayerData>(&data, [](auto*) {}));
    tarnwell::core::ServiceLocator::Reg(std::make_shared<tarnwell::core::items::ItemsService>(
        std::vector<tarnwell::core::items::ItemDef>{}));
    tarnwell::core::ServiceLocator::Reg(helper);
    ga::InitAnalyticsTimers(*helper);
    auto device = std::make_shared<engine::sdk::FakeDeviceInfo>();
    service.RegisterParameterProvider(std::make_shared<qa::DeviceInfoProvider>(device));
    service.RegisterParameterProvider(std::make_shared<ga::ExtraBaseParametersProvider>());
    service.RegisterAnalyticsProvider(backend);
    quillast::base::Progress progress;
    auto task = service.Initialize(progress);
    // Recorded without stopping, as the ASSERT macros return from the function and can't be used
    // in a constructor.
    EXPECT_EQ(FailureOf(task), "");
    // The order of these calls is the order in which tests expect the events. The session is
    // started in the record before the session events are sent, between the start and the end of
    // the launch screen.
    ga::SendInstallStep(service, data);
    ga::SendLaunchscreenLoadingStart(service);
    ga::StartSession(data);
    ga::SendSessionEvents(service);
    helper->StartTimer(ga::AnalyticsTimerIds::SessionTimer);
    ga::SendLaunchscreenLoadingEnd(service);
    ga::SendCoreLoadingStart(service);
    ga::SendCoreLoadingEnd(service);
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;
  ~GameRun() {
    // Goes before the provider is released, because the registry still points at one of its
    // records.
    tarnwell::core::ServiceLocator::Clear();
    core_provider::SetInstance(nullptr);
  }

  std::vector<std::string> Delivered() const {
    std::vector<std::string> ids;
    for (const auto& event : backend->events) {
      const auto* step = event->Parameters().Find("step_id");
      // Funnel steps are told apart by their step_id parameter, so that is listed for them. An
      // event without it, such as SessionStart, is listed under its own id.
      ids.push_back(step ? std::get<std::string>(*step) : event->Id());
    }
    return ids;
  }

 private:
  // Kept above the public members because the record below is fetched from it during construction.
  core_provider& provider_;

 public:
  ga::AnalyticsPlayerData& data;
  std::shared_ptr<ga::AnalyticsHelperService> helper =
      std::make_shared<ga::AnalyticsHelperService>();
  qa::AnalyticsService service;
  std::shared_ptr<RecordingBackend> backend;
};

}  // namespace analytics_test
