/*
 * Drives the tracker and compares what it logs with complete expected lines. The fixture opens a
 * player data provider over a temporary store, passes its record to each tracker and captures the
 * log, while the wall clock stands still unless a test advances it. That makes the seconds in the
 * quest, task and game time figures exact. Three tests go without the fixture's time control or
 * ignore it, and look at merging of event data, statistics without a reset, and the id and
 * key-value helpers.
 */
#include "telemetry/game_analytics/analytics_tracker.h"

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/data/player_data_provider.h"
#include "engine/scene/application.h"
#include "engine/scene/wall_clock.h"
#include "telemetry/game_analytics/analytics_id_generator.h"
#include "telemetry/game_analytics/analytics_player_data_old.h"
#include "telemetry/game_analytics/key_value_list_converter.h"
#include "tests/telemetry/analytics/analytics_test_support.h"

namespace tarnwell::analytics {
namespace {

using namespace std::chrono_literals;
using engine::scene::WallClock;
using Reason = core::ecs::damage::EDamageReasonType;

// The bold tag is left open here, so each expected string closes it itself, right after the event
// name.
constexpr const char* kTag = "<color=blue>[Analytics]</color> <b>";

// The wall clock held still for the records made after it.
struct HeldClock {
  HeldClock() { WallClock::Set(WallClock::TimePoint{} + 1000h); }
  // The clock is shared by the whole process, so without this a later test would still see the
  // frozen time.
  ~HeldClock() { WallClock::UseSystemClock(); }
};

// Members are built in declaration order: the clock is held before the provider and its record
// exist, and the log capture comes last, so messages from opening the records are not in it.
class TrackerTest : public ::testing::Test {
 protected:
  TrackerTest()
      : store("tracker"),
        provider(*store, "1.0.0", core::data::PlayerDataProvider::GameRecordTypes()),
        record(provider.GetPlayerDataByType<AnalyticsPlayerData_old>()) {}

  HeldClock clock;
  analytics_test::TempStore store;
  core::data::PlayerDataProvider provider;
  // Points into the provider, so it is valid only as long as that provider lives.
  AnalyticsPlayerData_old& record;
  analytics_test::LogCapture log;
};

TEST_F(TrackerTest, LinesKeepTheirTextAndMarkupToTheCharacter) {
  AnalyticsTracker tracker(record);
  const std::vector<std::pair<std::function<void()>, std::string>> table = {
      {[&] { tracker.TrackRewardedOffer("ad_rewarded_rob_boost", ""); },
       "<color=blue>[Analytics]</color> <b>RewardedOffer</b>. Pacement: ad_rewarded_rob_boost, "
       "Data: "},
      {[&] { tracker.TrackApplicationLoad(); }, std::string(kTag) + "ApplicationLoaded</b>."},
      {[&] { tracker.TrackWeapon("Pistol"); }, std::string(kTag) + "TrackWeapon Pistol</b>."},
      {[&] { tracker.TrackKill(); }, std::string(kTag) + "TrackKill</b>."},
      {[&] { tracker.TrackTutorialStep("move"); },
       std::string(kTag) + "TutorialEquipmentCards</b>. stepname: move"},
      {[&] { tracker.TrackSoftIncome(5, 10, "drop"); },
       std::string(kTag) + "SoftIncome</b>. Income: 5, total: 10, placement: drop"},
      {[&] { tracker.TrackEcsSystemsFail("0:at \"X\""); },
       std::string(kTag) +
           R"(CustomEvent</b>. Event: ecs_systems_fail, Data: {"trace":"0:at \"X\"","EventId":"ecs_systems_fail"})"},
  };
  for (const auto& [act, line] : table) {
    // Emptied before each act, so a row passes only when its call logs exactly one line.
    log.infos.clear();
    act();
    EXPECT_EQ(log.infos, std::vector<std::string>{line});
  }
}

TEST_F(TrackerTest, PlayerDeathRoundsXAndZUpWithTheQuestsTime) {
  AnalyticsTracker tracker(record);
  tracker.TrackQuestStart(QuestStartEventData("q"));
  // Half a second over five, to show that the report drops the fraction: t is 5.
  WallClock::Advance(5500ms);
  log.infos.clear();
  // The report holds the first and third coordinates, both rounded up: -2.5 becomes -2 and 3.2
  // becomes 4, which is printed under the name y. The middle coordinate does not appear.
  tracker.TrackPlayerDeath(-2.5f, 0.0f, 3.2f, Reason::Police);
  EXPECT_EQ(
      log.infos,
      std::vector<std::string>{
          std::string(kTag) +
          R"(CustomEvent</b>. Event: player_died, Data: {"x":-2,"y":4,"t":5,"reason":6,"EventId":"player_died"})"});
  EXPECT_EQ(tracker.QuestStatistics().PlayerDeaths, 1);
  // The death is counted for the task as well, although no task was started.
  EXPECT_EQ(tracker.CurrentTaskStatistics().PlayerDeaths, 1);
}

TEST_F(TrackerTest, QuestAndTaskStatisticsMergeIntoTheirReports) {
  AnalyticsTracker tracker(record);
  tracker.TrackQuestStart(QuestStartEventData("tower"));
  tracker.TrackTaskStart("smash", 0);
  tracker.TrackKill();
  WallClock::Advance(3s);
  // A restart of the clock here would give 2 seconds at completion; the expected 5 is 3 before
  // this call plus 2 after it. The kill made earlier is kept too.
  tracker.TrackTaskStart("smash", 0);  // the same task again: its try time is kept
  WallClock::Advance(2s);
  tracker.TrackCarTheft();
  log.infos.clear();
  tracker.TrackTaskComplete("smash", 0);
  tracker.TrackCurrentQuestComplete();
  tracker.TrackCurrentQuestAccomplish(QuestAccomplishedEventData{2});
  // Both reports end with the same counters. The task report has them after its EventId, the quest
  // report directly after its own data.
  const std::string stats = R"("player_deaths":0,"weapon":null,"cars_destroyed":0,)";
  EXPECT_EQ(
      log.infos,
      (std::vector<std::string>{
          std::string(kTag) +
              R"(CustomEvent</b>. Event: task_completed, Data: {"quest":"tower","task":"smash","index":0,"EventId":"task_completed",)" +
              stats + R"("npc_kills":1,"cars_theft":1,"objects_robbed":0}, seconds: 5)",
          std::string(kTag) + "QuestCompleted</b>. Quest [1]: Level_1_tower, time: 5",
          std::string(kTag) +
              R"(QuestAccomplished</b>. Quest [1]: Level_1_tower, data: {"Attempts":2,)" + stats +
              R"("npc_kills":1,"cars_theft":1,"objects_robbed":0})"}));
  // Completing and accomplishing the quest together raise the count by one, not two.
  EXPECT_EQ(record.CompletedQuestsCount(), 1);
}

TEST_F(TrackerTest, MergingReplacesSameNamedMembersAndAddsTheRest) {
  // The replaced member keeps its place from the first list and takes its value from the second,
  // so b stays between a and c.
  EXPECT_EQ(AnalyticsTracker::SerializeEventData({{"a", 1}, {"b", 2}}, {{"b", 3}, {"c", 4}}),
            R"({"a":1,"b":3,"c":4})");
}

TEST_F(TrackerTest, ASecondQuitDoesNotCountTheGameTimeAgain) {
  AnalyticsTracker tracker(record);
  tracker.Initialize();
  WallClock::Advance(30s);
  EXPECT_TRUE(engine::scene::Application::AskWantsToQuit());
  WallClock::Advance(30s);
  EXPECT_TRUE(engine::scene::Application::AskWantsToQuit());
  // The total is read back through a second provider on the reopened store, which shows that
  // quitting saved it and did not just change the record in memory. The second quit came at 60
  // seconds, yet 30 is kept.
  store.Reopen();
  core::data::PlayerDataProvider next(*store, "1.0.0",
                                      core::data::PlayerDataProvider::GameRecordTypes());
  auto& again = next.GetPlayerDataByType<AnalyticsPlayerData_old>();
  EXPECT_DOUBLE_EQ(again.TotalGameTime(), 30);
}

TEST(GameStatistics, ANeverResetRecordSaturatesItsSeconds) {
  // The result is capped at the largest int instead of wrapping round.
  EXPECT_EQ(GameStatisticsData::Empty().SecondsFromStartTime(), INT_MAX);
  GameStatisticsData data;
  data.ResetStartTime();
  // The system clock runs here, so 0 holds as long as less than a second passes after the reset.
  EXPECT_EQ(data.SecondsFromStartTime(), 0);
}

TEST(AnalyticsIds, GenerateAndKeyValueLists) {
  EXPECT_EQ(AnalyticsIdGenerator::Generate("Big Tower", 3), "big_tower_3");
  // An empty name leaves out the underscore as well.
  EXPECT_EQ(AnalyticsIdGenerator::Generate("", 3), "3");
  const KeyValueListConverter::List list = {{"a", "1"}, {"b", R"({"c":true})"}};
  // Values go in as raw JSON, not as quoted text: "1" turns into a number and the object text into
  // a nested object.
  EXPECT_EQ(KeyValueListConverter::WriteJson(std::any(list)), R"({"a":1,"b":{"c":true}})");
  // An any that holds something other than a list gives empty text instead of throwing.
  EXPECT_EQ(KeyValueListConverter::WriteJson(std::any(7)), "");
  EXPECT_FALSE(KeyValueListConverter::ReadJson("{}"));
}

}  // namespace
}  // namespace tarnwell::analytics
