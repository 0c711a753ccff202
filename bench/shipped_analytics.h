/*
 * Builds a working analytics service for a benchmark to send events through, as one object whose
 * constructor does the whole setup and whose destructor takes it back. The constructor opens a
 * store in a directory named after the process, reads the event table, fills the global
 * ServiceLocator and PlayerDataProvider, and registers profile, parameters and back-ends before it
 * initializes the service. A benchmark can then send "BenchEvent" with the prepared values and
 * read from the counter how many events arrived. Because the globals and the directory are shared,
 * two such objects cannot live at the same time.
 */
#pragma once

// The shipped analytics service of the benchmarks, with the device and the base parameters (each
// base parameter saves the analytics record into the in-memory store), the debug-log back-end
// (log echo off) and a back-end that only counts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/base/progress.h"
#include "core/data/player_data_provider.h"
#include "core/services/service_locator.h"
#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/world.h"
#include "engine/sdk/device_info.h"
#include "gameplay/items/items_service.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/analytics/debug_log_analytics_provider.h"
#include "telemetry/analytics/device_info_provider.h"
#include "telemetry/analytics/events_container.h"
#include "telemetry/analytics/i_event.h"
#include "telemetry/game_analytics/analytics_helper_service.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "telemetry/game_analytics/analytics_player_data.h"
#include "telemetry/game_analytics/analytics_start.h"
#include "telemetry/game_analytics/extra_base_parameters_provider.h"

namespace bench_analytics {

namespace qa = quillast::analytics;
namespace ga = tarnwell::analytics;
namespace fs = std::filesystem;

// Does as little as a back-end can, so the time measured belongs to the service. Reading the
// parameter count through DoNotOptimize keeps the compiler from dropping that access.
class CountingBackend final : public qa::IAnalyticsProvider {
 public:
  engine::tasks::Task<> Initialize(quillast::base::IProgressReceiver&) override { co_return; }
  void SendEvent(const qa::IEvent& event) override {
    ++delivered;
    benchmark::DoNotOptimize(event.Parameters().size());
  }
  qa::EventSentEvent& OnEventSent() override { return onEventSent_; }
  long long delivered = 0;

 private:
  qa::EventSentEvent onEventSent_;
};

using Provider = tarnwell::core::data::PlayerDataProvider;

// The shipped service over a store of its own, with the records and services the base
// parameters read, plus a 34-parameter event: eleven values of the caller, the fourteen device
// and the nine base parameters of the attached "BaseEvent".
struct ShippedAnalytics {
  // The comma expression empties and recreates the directory before the store gets its path, so
  // settings from an earlier run with the same process id are not read.
  ShippedAnalytics()
      : dir(fs::temp_directory_path() / ("tarnwell_analytics_bench_" + std::to_string(getpid()))),
        store((fs::remove_all(dir), fs::create_directories(dir), dir / "settings.json")),
        table(LoadTable()),
        service(&table, nullptr, store),
        counter(std::make_shared<CountingBackend>()) {
    engine::scene::SetLogEcho(false);
    RegisterBaseParameterServices();
    std::vector<std::string> own;
    for (int i = 0; i < 11; ++i) {
      // The names value_0 to value_10 go both into the profile's own parameters and into the
      // values sent, so the two lists match.
      own.push_back("value_" + std::to_string(i));
      values.Add(own.back(), i);
    }
    const qa::EventProfile bench("BenchEvent", qa::EventType::Generic, {}, {}, own,
                                 qa::StringMap{{"adjust-token", "bench1"}}, {"BaseEvent"});
    service.RegisterEventProfile(bench);
    service.RegisterParameterProvider(std::make_shared<qa::DeviceInfoProvider>(
        std::make_shared<engine::sdk::SystemDeviceInfo>(dir)));
    service.RegisterParameterProvider(std::make_shared<ga::ExtraBaseParametersProvider>());
    service.RegisterAnalyticsProvider(std::make_shared<qa::DebugLogAnalyticsProvider>());
    service.RegisterAnalyticsProvider(counter);
    quillast::base::Progress progress;
    // No world is ticked here, so a provider whose Initialize waited for a frame would not be
    // finished when Result is called.
    auto task = service.Initialize(progress);
    task.Result();
  }
  // The locator holds a bare pointer to a record of the data provider, so it is cleared first,
  // then the provider goes, and the store's directory last.
  ~ShippedAnalytics() {
    tarnwell::core::ServiceLocator::Clear();
    Provider::SetInstance(nullptr);
    fs::remove_all(dir);
  }

  void RegisterBaseParameterServices() {
    using tarnwell::core::ServiceLocator;
    ServiceLocator::Clear();
    Provider::SetInstance(std::make_unique<Provider>(store, "1.0.0", Provider::GameRecordTypes()));
    auto& data = Provider::Instance().GetPlayerDataByType<ga::AnalyticsPlayerData>();
    // The data provider owns this record. The deleter does nothing, because an ordinary shared
    // pointer would delete the record a second time.
    ServiceLocator::Reg(std::shared_ptr<ga::AnalyticsPlayerData>(&data, [](auto*) {}));
    ServiceLocator::Reg(std::make_shared<tarnwell::core::items::ItemsService>(
        std::vector<tarnwell::core::items::ItemDef>{}));
    auto helper = std::make_shared<ga::AnalyticsHelperService>();
    ga::InitAnalyticsTimers(*helper);
    helper->StartTimer(ga::AnalyticsTimerIds::SessionTimer);
    ServiceLocator::Reg(helper);
  }

  // The world exists just for the load: the container is returned by value and the world is gone
  // when the function ends.
  static qa::EventsContainer LoadTable() {
    engine::scene::WorldOptions options;
    options.assetsRoot = TARNWELL_ASSETS_DIR;
    engine::scene::World world(options);
    return ga::LoadEventsContainer(world.GetResources());
  }

  // The order of these members matters, since they are initialized in it: the store needs the
  // directory, and the service takes the table's address and the store.
  fs::path dir;
  engine::scene::SettingsStore store;
  qa::EventsContainer table;
  qa::AnalyticsService service;
  std::shared_ptr<CountingBackend> counter;
  qa::ParameterMap values;
};

}  // namespace bench_analytics
