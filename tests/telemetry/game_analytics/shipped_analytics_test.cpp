/*
 * Tests the shipped event table and the saved analytics record from end to end. A scenario class
 * adds the player's actions to a game run, and the funnel steps already kept in the record decide
 * which attempt's variant of a step is sent. Reopening the store between runs shows that this
 * choice survives a restart of the game. The remaining tests cover a damaged table, repeated
 * steps, the exact saved text and a damaged record.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/serial/config_asset.h"
#include "telemetry/game_analytics/extra_base_parameters_provider.h"
#include "telemetry/game_analytics/onboarding_funnel.h"
#include "tests/telemetry/game_analytics/game_run.h"

namespace {

using namespace analytics_test;
using Steps = ga::FunnelStepsConstantsInitialOnboarding;
// What the windows and systems do, through the one variant helper.
class ScenarioRun : public GameRun {
 public:
  using GameRun::GameRun;

  void Die() {
    // Dying is sent but not added to the record here. The record changes only in Restart and
    // ShowGameplayWindow, so a death by itself does not move the player to the next attempt.
    ga::SendOnboardingStep(
        service, ga::PickOnboardingStep(data, Steps::D0111PlayerKlilled, Steps::D0213PlayerKlilled,
                                        Steps::D0302PlayerKlilled));
  }
  void ShowLoseWindow() {
    ga::SendOnboardingStep(service, ga::PickOnboardingStep(data, Steps::D0112RewardScreenLoaded,
                                                           Steps::D0214RewardScreenLoaded));
  }
  void Restart() {
    // Picked once and kept, so the step sent and the step recorded are the same. The next gameplay
    // window reads it from the record to tell which attempt begins.
    const std::string step = ga::PickOnboardingStep(data, Steps::D0113ClickRestartAttempt,
                                                    Steps::D0215ClickRestartAttempt);
    ga::SendOnboardingStep(service, step);
    data.AddFunnelSentEvent(step);
  }
  void ShowGameplayWindow() {
    std::string step;
    // The later restart is tested first: by the third attempt the record holds both clicks, and
    // the other order would announce attempt 2 again.
    if (data.HasFunnelSentEvent(Steps::D0215ClickRestartAttempt)) {
      step = Steps::D0301Attempt3Start;
    } else if (data.HasFunnelSentEvent(Steps::D0113ClickRestartAttempt)) {
      step = Steps::D0201Attempt2Start;
    } else {
      // No restart has been recorded, so this is the first attempt, which sends no step here.
      return;
    }
    ga::SendOnboardingStep(service, step);
    data.AddFunnelSentEvent(step);
  }
  void TapToStart() {
    if (data.HasFunnelSentEvent(Steps::D0201Attempt2Start)) {
      ga::SendOnboardingStep(service, Steps::D0205ClickTapToStart);
    }
  }
};

TEST(ShippedAnalytics, TheTableDeclaresOnlyParametersSomethingSuppliesAndEveryCatalogueStep) {
  // A copy that can be changed, because validation writes the names nobody supplies into the table
  // itself.
  qa::EventsContainer table = ShippedTable();
  qa::ValidateParameters(table, {qa::DeviceInfoProvider::DeclaredParameters(),
                                 ga::ExtraBaseParametersProvider().ParametersId()});
  EXPECT_FALSE(table.HasNotImplementedParameters()) << table.notImplementedParameters;
  ASSERT_EQ(table.EventProfiles().size(), 11u);
  // Stops the test on a mismatch, since the following lines index both profiles.
  ASSERT_EQ(table.funnelProfiles.size(), 2u);
  EXPECT_EQ(table.funnelProfiles[0].funnelId, "test_funnel");
  EXPECT_TRUE(table.funnelProfiles[0].funnelSteps.empty());
  EXPECT_EQ(table.funnelProfiles[1].funnelSteps.size(), 35u);
  for (const qa::IEventProfile* profile : table.EventProfiles()) {
    // The attribution back-end takes its event token from this attribute, so each profile in the
    // table has to carry it.
    EXPECT_TRUE(profile->CustomAttributes().Contains("adjust-token")) << profile->EventId();
  }
}

TEST(ShippedAnalytics, FreshInstallLoseRestartLoseRestartAndTheThirdDeath) {
  TempStore store("shipped_scenario");
  LogCapture log;
  const qa::EventsContainer table = ShippedTable();
  {
    ScenarioRun run(*store, table);
    // The version text 1.0.0 given to the provider is kept as the number 100.
    EXPECT_EQ(run.data.InstallVersion(), 100);
    run.Die();
    run.ShowLoseWindow();
    run.Restart();
    EXPECT_EQ(
        run.Delivered(),
        (std::vector<std::string>{
            "00_01_install", "00_02_launchscreen_loading_start", "SessionStart", "UserStatus",
            "00_03_launchscreen_loading_end", "00_04_core_loading_start", "00_05_core_loading_end",
            "01_11_player_klilled", "01_12_reward_screen_loaded", "01_13_click_restart_attempt"}));
    // Third in the list above, after the install and launch screen steps.
    const auto& sessionStart = *run.backend->events[2];
    EXPECT_EQ(sessionStart.Parameters().size(), 23u);
    EXPECT_TRUE(sessionStart.CustomAttributes().Contains("adjust-token"));
    EXPECT_TRUE(log.problems.empty());
  }
  // The first run has ended with its block, so no provider or service of it is still using the
  // store.
  store.Reopen();
  {
    ScenarioRun run(*store, table);
    // The first run's session was saved, so this one continues the count at 2.
    EXPECT_EQ(run.data.SessionId(), 2);
    run.ShowGameplayWindow();
    run.TapToStart();
    run.Die();
    run.ShowLoseWindow();
    run.Restart();
    EXPECT_EQ(run.Delivered(), (std::vector<std::string>{
                                   "SessionStart", "UserStatus", "02_01_attempt_2_start",
                                   "02_05_click_tap_to_start", "02_13_player_klilled",
                                   "02_14_reward_screen_loaded", "02_15_click_restart_attempt"}));
    // The launch steps were all passed before: each try is a warning, nothing more.
    EXPECT_EQ(log.problems.size(), 4u);
  }
  store.Reopen();
  ScenarioRun run(*store, table);
  run.ShowGameplayWindow();
  run.Die();
  // The same step a second time: the list below holds it once.
  run.Die();
  EXPECT_EQ(run.Delivered(),
            (std::vector<std::string>{"SessionStart", "UserStatus", "03_01_attempt_3_start",
                                      "03_02_player_klilled"}));
  EXPECT_EQ(run.data.SessionId(), 3);
  // Neither deaths nor restarts have moved the level.
  EXPECT_EQ(run.data.LevelId(), 1);
}

TEST(ShippedAnalytics, ADamagedTableFailsNamingTheFileAndField) {
  TempStore root("damaged_event_table");
  std::filesystem::create_directories(root.Dir() / "resources/Analytics");
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before it is loaded. Its eventId is a number where text is expected.
  std::ofstream(root.Dir() / "resources/Analytics/EventsContainer.json")
      << R"({"usedEvents":[{"eventId":7}]})";
  engine::scene::WorldOptions options;
  options.assetsRoot = root.Dir();
  engine::scene::World world(options);
  try {
    ga::LoadEventsContainer(world.GetResources());
    FAIL();
  } catch (const engine::serial::ConfigAssetError& e) {
    EXPECT_NE(e.File().find("EventsContainer.json"), std::string::npos);
    // The path leads to the exact value, including its index in the list.
    EXPECT_EQ(e.Path(), "/usedEvents/0/eventId");
  }
  // A missing table is an error as well, and does not load as an empty one.
  EXPECT_THROW(ga::LoadEventsContainer(world.GetResources(), "Analytics/Missing"),
               std::runtime_error);
}

TEST(AnalyticsPlayerData, ARepeatedFunnelStepIsKeptOnceAndSavedOnce) {
  TempStore store("analytics_player_data");
  core_provider provider(*store, "1.0.0", core_provider::GameRecordTypes());
  auto& data = provider.GetPlayerDataByType<ga::AnalyticsPlayerData>();
  EXPECT_EQ(data.LevelId(), 1);
  EXPECT_TRUE(data.FunnelSentEvents().empty());
  EXPECT_FALSE(data.LevelEndState().has_value());
  data.AddFunnelSentEvent("02_01_attempt_2_start");
  // Saving leaves the store unchanged from here on, so the check below would notice if the
  // repeated step were written again.
  ASSERT_TRUE(store->Save());
  data.AddFunnelSentEvent("02_01_attempt_2_start");
  EXPECT_FALSE(store->IsDirty());
  EXPECT_EQ(data.FunnelSentEvents(), (std::vector<std::string>{"02_01_attempt_2_start"}));
  // The recorded start of attempt 2 is what makes this the second variant, so the middle of the
  // three names is picked.
  EXPECT_EQ(ga::OnboardingVariant(data), ga::AttemptVariant::Second);
  EXPECT_EQ(ga::PickOnboardingStep(data, "01", "02", "03"), "02");
}

}  // namespace

namespace {

TEST(AnalyticsPlayerData, SavesTheSameTextAsTheGenericRecordWriter) {
  TempStore store("analytics_player_data_text");
  core_provider provider(*store, "1.0.0", core_provider::GameRecordTypes());
  auto& data = provider.GetPlayerDataByType<ga::AnalyticsPlayerData>();
  // The changes build on each other, as all are applied to the same record. They cover an absent
  // and a present end state, a negative number, fractions, a very large float, and text with
  // quotes, a backslash, a tab and a non-ASCII letter.
  const std::vector<std::function<void(ga::AnalyticsPlayerDataContent&)>> changes = {
      [](auto&) {},
      [](auto& d) {
        d.levelEndState = "won";
        d.totalPlaytime = 0.1f;
        d.sessionId = -3;
      },
      [](auto& d) {
        d.totalPlaytime = 123.456f;
        d.funnelSentEvents = {"02_01_attempt_2_start", "quote \" and \\ slash", "tab\there",
                              "caf\xc3\xa9"};
        d.isInstall = d.isOnboardingFinished = d.attemptInProgress = true;
      },
      [](auto& d) { d.totalPlaytime = 1e10f; },
  };
  for (const auto& change : changes) {
    change(data.Data());
    data.SaveData();
    // The ordered type keeps the fields in the order they were written, so the comparison covers
    // field order as well as values.
    const nlohmann::ordered_json generic = data.Data();
    EXPECT_EQ(store->GetString(data.PrefsKey()), generic.dump());
  }
}

}  // namespace

namespace {

TEST(AnalyticsPlayerData, ADamagedRecordIsNamedStartsFromDefaultsAndKeepsItsTextUntilSaved) {
  TempStore store("analytics_player_data_damaged");
  // Cut off after the comma, so it can't be parsed. It is stored before the provider is built, so
  // that loading meets it.
  store->SetString("PlayerData_AnalyticsPlayerData", "{\"sessionId\": 4,");
  store->SetInt("PlayerData_Version", 100);
  LogCapture log;
  core_provider provider(*store, "1.0.0", core_provider::GameRecordTypes());
  auto& data = provider.GetPlayerDataByType<ga::AnalyticsPlayerData>();
  EXPECT_EQ(data.SessionId(), 0);
  ASSERT_FALSE(log.problems.empty());
  EXPECT_NE(log.problems[0].find("AnalyticsPlayerData"), std::string::npos) << log.problems[0];
  // Failing to read the record does not overwrite it; the old text is still there.
  EXPECT_EQ(store->GetString("PlayerData_AnalyticsPlayerData"), "{\"sessionId\": 4,");
  // Counts from the default 0 and saves, so the damaged text is replaced and the stored id is 1,
  // not 5.
  data.IncreaseSessionId();
  EXPECT_EQ(nlohmann::json::parse(store->GetString("PlayerData_AnalyticsPlayerData"))["sessionId"],
            1);
}

}  // namespace
