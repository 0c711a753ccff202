/*
 * Checks what the attribution back-end hands to its SDK and which values the extra base parameters
 * supply. A recorder takes the place of the SDK and keeps the configuration and the events it is
 * given. The parameter fixture can rebuild records, services and timers over one store, so a test
 * can play several launches and see what survives them. The last test sends an event through a
 * whole service and then searches the logs and the saved settings for the app token.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/base/progress.h"
#include "core/data/player_data_provider.h"
#include "core/services/service_locator.h"
#include "engine/scene/wall_clock.h"
#include "engine/scene/world.h"
#include "engine/sdk/attribution_recorder.h"
#include "gameplay/items/items_service.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/analytics/debug_log_analytics_provider.h"
#include "telemetry/analytics/event.h"
#include "telemetry/game_analytics/adjust_analytics_provider.h"
#include "telemetry/game_analytics/analytics_helper_service.h"
#include "telemetry/game_analytics/analytics_player_data.h"
#include "telemetry/game_analytics/analytics_start.h"
#include "telemetry/game_analytics/attribution_app_token.h"
#include "telemetry/game_analytics/extra_base_parameters_provider.h"
#include "telemetry/game_analytics/level_tech_performance_parameters_provider.h"
#include "tests/telemetry/analytics/analytics_test_support.h"

namespace tarnwell::analytics {
namespace {

using namespace std::chrono_literals;
using namespace analytics_test;
using engine::scene::WallClock;
using engine::sdk::AttributionEnvironment;
using engine::sdk::AttributionLogLevel;
using engine::sdk::AttributionRecorder;
using Provider = core::data::PlayerDataProvider;

constexpr const char* kToken = "apg9kfxdh1lhpvlk";

TEST(AdjustProvider, ConvertToString) {
  // The types are spelled out so that each value lands in the intended alternative of the variant.
  // Booleans become digits, and an empty value becomes the word null.
  const std::vector<std::pair<qa::ParameterValue, std::string>> table = {
      {std::monostate{}, "null"}, {true, "1"},   {false, "0"},
      {std::int32_t{7}, "7"},     {0.5f, "0.5"}, {std::string("text"), "text"},
  };
  for (const auto& [value, text] : table) {
    EXPECT_EQ(AdjustAnalyticsProvider::ConvertToString(value), text);
  }
}

TEST(AdjustProvider, StartsTheSdkForAReleaseBuildAndHandsOverEveryEvent) {
  LogCapture log;
  AttributionRecorder sdk;
  AdjustAnalyticsProvider provider(kToken, sdk);
  quillast::base::Progress progress;
  auto init = provider.Initialize(progress);
  ASSERT_EQ(FailureOf(init), "");
  // Has to stop the test on failure, because the next line dereferences the optional.
  ASSERT_TRUE(sdk.Config().has_value());
  const auto& config = *sdk.Config();
  EXPECT_EQ(config.AppToken(), kToken);
  EXPECT_EQ(config.Environment(), AttributionEnvironment::Production);
  EXPECT_TRUE(config.AllowSuppressLogLevel());
  EXPECT_EQ(config.LogLevel(), AttributionLogLevel::Suppress);
  EXPECT_FALSE(config.EventBufferingEnabled());
  EXPECT_TRUE(config.LaunchDeferredDeeplink());
  EXPECT_TRUE(config.SendInBackground());
  EXPECT_EQ(config.CallbackObjectName(), "Adjust");

  int sent = 0;
  // The running count picks the expected id, A for the first event and B for the second. The final
  // count of 2 shows that the event without a token is announced as sent too.
  provider.OnEventSent().Subscribe([&](qa::IAnalyticsProvider* from, const qa::IEvent* event) {
    EXPECT_EQ(from, &provider);
    EXPECT_EQ(event->Id(), sent == 0 ? "A" : "B");
    ++sent;
  });
  // Deliberately unsorted names: the callback parameters are expected as b, a, none, so the order
  // of insertion has to survive the conversion.
  qa::ParameterMap parameters{{"b", true}, {"a", std::int32_t{3}}, {"none", std::monostate{}}};
  provider.SendEvent(
      qa::Event("A", qa::EventType::Generic, parameters, qa::StringMap{{"adjust-token", "t1"}}));
  EXPECT_TRUE(log.problems.empty());
  // Without the adjust-token attribute the event is not dropped. It reaches the SDK with an empty
  // token, and one problem is logged.
  provider.SendEvent(qa::Event("B", qa::EventType::Generic, qa::ParameterMap{}, qa::StringMap{}));
  EXPECT_EQ(log.problems, std::vector<std::string>{"Adjust token is missing."});

  ASSERT_EQ(sdk.TrackedEvents().size(), 2u);
  EXPECT_EQ(sdk.TrackedEvents()[0].EventToken(), "t1");
  EXPECT_EQ(
      sdk.TrackedEvents()[0].CallbackParameters(),
      (std::vector<std::pair<std::string, std::string>>{{"b", "1"}, {"a", "3"}, {"none", "null"}}));
  EXPECT_EQ(sdk.TrackedEvents()[1].EventToken(), "");
  EXPECT_EQ(sent, 2);
}

// The analytics record, the items service and the timers over a store of their own, as the boot
// registers them.
class BaseParametersTest : public ::testing::Test {
 protected:
  BaseParametersTest() : store("base_parameters") {
    // The clock is held before Restart creates the timers, so time passes only through Advance.
    WallClock::Set(WallClock::TimePoint{} + 1000h);
    Restart();
  }
  // The registry goes first, since its record pointer leads into the provider that the next line
  // destroys.
  ~BaseParametersTest() override {
    core::ServiceLocator::Clear();
    Provider::SetInstance(nullptr);
    WallClock::UseSystemClock();
  }
  // A new start of the game on the same store.
  void Restart() {
    // Emptied before the provider is replaced, because the registered record belongs to the old
    // one. The store is then reopened ahead of the new provider, so that the records are loaded
    // from what was really saved.
    core::ServiceLocator::Clear();
    store.Reopen();
    Provider::SetInstance(std::make_unique<Provider>(*store, "1.0.0", Provider::GameRecordTypes()));
    data = &Provider::Instance().GetPlayerDataByType<AnalyticsPlayerData>();
    // The provider owns the record, so the shared pointer gets a deleter that does nothing; a
    // normal one would free it twice.
    core::ServiceLocator::Reg(std::shared_ptr<AnalyticsPlayerData>(data, [](auto*) {}));
    items = std::make_shared<core::items::ItemsService>(std::vector<core::items::ItemDef>{});
    core::ServiceLocator::Reg(items);
    // A new helper at each start means no timer is running after a restart until a test starts
    // one.
    helper = std::make_shared<AnalyticsHelperService>();
    InitAnalyticsTimers(*helper);
    core::ServiceLocator::Reg(helper);
    provider = std::make_unique<ExtraBaseParametersProvider>();
  }
  // Not a plain read: asking for event_id raises the counter, and asking for any key can store the
  // total playtime.
  qa::ParameterValue Get(const std::string& key) { return provider->GetValue(key); }

  TempStore store;
  AnalyticsPlayerData* data = nullptr;
  std::shared_ptr<core::items::ItemsService> items;
  std::shared_ptr<AnalyticsHelperService> helper;
  std::unique_ptr<ExtraBaseParametersProvider> provider;
};

TEST_F(BaseParametersTest, TheNineIdsInOrder) {
  EXPECT_EQ(provider->ParametersId(),
            (std::vector<std::string>{"app_version_install", "soft_balance", "attempt",
                                      "session_time", "total_playtime", "level_id", "session_id",
                                      "max_level", "event_id"}));
}

TEST_F(BaseParametersTest, EventIdRisesOnlyWhenAskedFor) {
  provider->Initialize();
  EXPECT_EQ(Get("event_id"), qa::ParameterValue(std::int32_t{1}));
  // Reading another parameter in between leaves the counter alone, so the next event_id is 2 and
  // not 3.
  EXPECT_EQ(Get("level_id"), qa::ParameterValue(std::string("01")));
  EXPECT_EQ(Get("event_id"), qa::ParameterValue(std::int32_t{2}));
  provider->Initialize();  // a new run counts from 1 again
  EXPECT_EQ(Get("event_id"), qa::ParameterValue(std::int32_t{1}));
}

TEST_F(BaseParametersTest, LevelIdHasTwoDigitsAndMaxLevelIsTheOneBefore) {
  provider->Initialize();
  const std::vector<std::tuple<int, std::string, int>> table = {{1, "01", 0}, {12, "12", 11}};
  for (const auto& [levelId, text, maxLevel] : table) {
    // Changed after Initialize, so the provider has to read the level from the record at each
    // request and not keep a copy.
    data->SetLevelId(levelId);
    EXPECT_EQ(Get("level_id"), qa::ParameterValue(text));
    EXPECT_EQ(Get("max_level"), qa::ParameterValue(std::int32_t{maxLevel}));
  }
}

TEST_F(BaseParametersTest, TotalPlaytimeGoesOnFromTheLastRunAndIsSavedWithAnyParameter) {
  // Saved by the first run, then picked up by the provider of the next: 100 stored plus 20 on the
  // session timer gives 120.
  data->SetTotalPlaytime(100);
  Restart();
  provider->Initialize();
  helper->StartTimer(AnalyticsTimerIds::SessionTimer);
  WallClock::Advance(20s);
  items->Give(core::items::ItemType::Money, 25);
  // Only the balance is asked for, yet the record holds the new total afterwards.
  EXPECT_EQ(Get("soft_balance"), qa::ParameterValue(std::int32_t{25}));
  EXPECT_FLOAT_EQ(data->TotalPlaytime(), 120);
  Restart();
  // The total survives a restart with no save call in the test, so the request itself must have
  // stored it.
  EXPECT_FLOAT_EQ(data->TotalPlaytime(), 120);
  provider->Initialize();
  // The session timer was not started in this run, so it adds 0 and the stored 120 comes back
  // unchanged.
  EXPECT_EQ(Get("total_playtime"), qa::ParameterValue(120.0f));
  EXPECT_EQ(Get("session_time"), qa::ParameterValue(0.0f));
}

TEST_F(BaseParametersTest, AnUnknownKeyFailsNamingTheProviderAndKey) {
  provider->Initialize();
  try {
    Get("nope");
    // Reached only when the lookup did not throw; it fails the test and leaves it.
    FAIL();
  } catch (const qa::AnalyticsServiceException& e) {
    EXPECT_STREQ(
        e.what(),
        "Parameters provider ExtraBaseParametersProvider, not contains value for key: nope");
  }
  LevelTechPerformanceParametersProvider tech;
  tech.Initialize();
  // All figures differ, so a mix-up of fields would show: 55 is expected as the median frame rate
  // and 700, the last one, as the lowest memory use.
  tech.Refresh(DeviceData("t1", 60, 55, 30, 900, 800, 700));
  EXPECT_EQ(tech.GetValue("timing_id"), qa::ParameterValue(std::string("t1")));
  EXPECT_EQ(tech.GetValue("median_fps"), qa::ParameterValue(55.0f));
  EXPECT_EQ(tech.GetValue("min_ram_used"), qa::ParameterValue(700.0f));
  EXPECT_THROW(tech.GetValue("nope"), qa::AnalyticsServiceException);
}

TEST(AttributionToken, TheEnvironmentWinsOverTheShippedValueAndNoLogShowsEither) {
  LogCapture log;
  engine::scene::WorldOptions options;
  options.assetsRoot = TARNWELL_ASSETS_DIR;
  engine::scene::World world(options);
  // With no environment value the token comes from the game's resources.
  const std::string shipped = ReadAttributionAppToken(world.GetResources(), std::nullopt);
  // This matters for the search below as well: an empty text is found in every line.
  EXPECT_FALSE(shipped.empty());
  EXPECT_EQ(ReadAttributionAppToken(world.GetResources(), std::string(kToken)), kToken);
  // A resource that can't be found gives an empty token and one logged problem naming its path.
  // The two reads before it log none, hence the count of 1.
  EXPECT_EQ(ReadAttributionAppToken(world.GetResources(), std::nullopt, "Analytics/Missing"), "");
  ASSERT_EQ(log.problems.size(), 1u);
  EXPECT_NE(log.problems[0].find("Analytics/Missing"), std::string::npos);

  // A whole service with both back-ends: the token reaches the SDK and nothing else.
  TempStore store("attribution_token");
  qa::EventsContainer table;
  table.eventProfiles.push_back(Profile("E", {}, {}, qa::EventType::Generic));
  // The event is both declared as a profile and listed as used, which makes the smallest table for
  // sending one event.
  table.usedEvents = {{"E"}};
  AttributionRecorder sdk;
  qa::AnalyticsService service(&table, nullptr, *store);
  service.RegisterAnalyticsProvider(std::make_shared<qa::DebugLogAnalyticsProvider>());
  service.RegisterAnalyticsProvider(std::make_shared<AdjustAnalyticsProvider>(kToken, sdk));
  quillast::base::Progress progress;
  auto init = service.Initialize(progress);
  ASSERT_EQ(FailureOf(init), "");
  service.SendEvent("E");
  EXPECT_EQ(sdk.Config()->AppToken(), kToken);
  EXPECT_EQ(sdk.TrackedEvents().size(), 1u);
  for (const auto& lines : {log.infos, log.problems}) {
    for (const std::string& line : lines) {
      // Searched in both kinds of captured lines, for the token given to the back-end and for the
      // shipped one.
      EXPECT_EQ(line.find(kToken), std::string::npos) << line;
      EXPECT_EQ(line.find(shipped), std::string::npos) << line;
    }
  }
  // Without any captured line the loop above would pass with nothing checked.
  EXPECT_FALSE(log.infos.empty());
  // Writes the settings out first, so that the file read next holds what the service stored.
  store->Save();
  std::ifstream saved(store.Dir() / "settings.json");
  // The extra parentheses round the first argument keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(saved)), {});
  EXPECT_EQ(text.find(kToken), std::string::npos);
}

}  // namespace
}  // namespace tarnwell::analytics
