/*
 * Keeps quest and task statistics and writes each report as a formatted log line. Counting calls
 * go through Both, which changes the quest's record and the current task's record together. A
 * pointer selects the current task: it starts at the tracker's own record, moves into the task map
 * when a task starts, and returns when the quest is accomplished. Quest numbers come from the
 * completed count in the old player record, so start, completion and accomplishment are meant to
 * be called in that order.
 */
#include "telemetry/game_analytics/analytics_tracker.h"

#include <cmath>

#include "core/data/player_data_provider.h"
#include "engine/scene/log.h"
#include "telemetry/game_analytics/analytics_player_data_old.h"

namespace tarnwell::analytics {
namespace {

// The bold tag opened here is closed by FormatLine right after the name, so data stays outside it.
constexpr std::string_view kPrefix = "<color=blue>[Analytics]</color> <b>";

std::string AmountsText(std::string_view label, int amount, int total, std::string_view placement) {
  return std::string(label) + ": " + std::to_string(amount) + ", total: " + std::to_string(total) +
         ", placement: " + std::string(placement);
}

}  // namespace

void AnalyticsTracker::Initialize() {
  // The handler captures this, and quit_ holds the subscription. Returning true lets the quit go
  // on.
  quit_ = engine::scene::Application::OnWantsToQuit([this] {
    TrackAppQuit();
    return true;
  });
}

// The provider is asked on first use and the pointer is kept; a record passed to the constructor
// skips the lookup.
AnalyticsPlayerData_old& AnalyticsTracker::OldRecord() {
  if (!_analyticsPlayerData) {
    _analyticsPlayerData =
        &core::data::PlayerDataProvider::Instance().GetPlayerDataByType<AnalyticsPlayerData_old>();
  }
  return *_analyticsPlayerData;
}

// The quest in play is one past the completed ones: with 4 completed it is 5.
int AnalyticsTracker::QuestNumber() {
  return OldRecord().CompletedQuestsCount() + 1;
}

void AnalyticsTracker::TrackAppQuit() {
  if (_isQuitTracked) return;
  // The flag is raised first, so a second call in the same run saves nothing.
  _isQuitTracked = true;
  OldRecord().SaveTotalGameTime();
}

void AnalyticsTracker::TrackTime() {
  OldRecord().SaveTotalGameTime();
}

void AnalyticsTracker::TrackApplicationLoad() {
  Track("ApplicationLoaded");
}

void AnalyticsTracker::TrackSoftIncome(int income, int total, std::string_view placement) {
  Track("SoftIncome", AmountsText("Income", income, total, placement));
}

void AnalyticsTracker::TrackSoftOutcome(int outcome, int total, std::string_view placement) {
  Track("SoftOutcome", AmountsText("Outcome", outcome, total, placement));
}

void AnalyticsTracker::TrackRewardedOffer(std::string_view placement, std::string_view extraData) {
  Track("RewardedOffer",
        "Pacement: " + std::string(placement) + ", Data: " + std::string(extraData));
}

void AnalyticsTracker::TrackEcsSystemsFail(const std::string& trace) {
  EcsSystemsFailEvent event;
  event.Trace = trace;
  TrackCustomEvent(event);
}

void AnalyticsTracker::TrackCustomEvent(const ICustomAnalyticsEvent& analyticsEvent) {
  Track("CustomEvent", "Event: " + analyticsEvent.EventId() +
                           ", Data: " + SerializeEventData(analyticsEvent.ToJson()));
}

void AnalyticsTracker::TrackWeapon(const std::string& weaponName) {
  // The name is overwritten, not collected, so both records hold the last weapon chosen.
  Both([&](GameStatisticsData& s) { s.Wapon = weaponName; });
  Track("TrackWeapon " + weaponName);
}

void AnalyticsTracker::TrackKill() {
  Both([](GameStatisticsData& s) { ++s.Kills; });
  Track("TrackKill");
}

void AnalyticsTracker::TrackCarTheft() {
  Both([](GameStatisticsData& s) { ++s.CarTheftCounter; });
  Track("TrackCarTheft");
}

void AnalyticsTracker::TrackObjectRob() {
  Both([](GameStatisticsData& s) { ++s.RobedObjects; });
  Track("TrackObjectRob");
}

void AnalyticsTracker::TrackCarDestruction() {
  Both([](GameStatisticsData& s) { ++s.DestroyedCars; });
  Track("TrackCarDestruction");
}

// The height is ignored, and the event's Y takes the world's z. Rounding goes up, also below zero:
// 2.1 becomes 3 and -2.7 becomes -2.
void AnalyticsTracker::TrackPlayerDeath(float x, float, float z,
                                        core::ecs::damage::EDamageReasonType reason) {
  Both([](GameStatisticsData& s) { ++s.PlayerDeaths; });
  PlayerDeathEvent event;
  event.X = static_cast<int>(std::ceil(x));
  event.Y = static_cast<int>(std::ceil(z));
  event.QuestTime = _questStatisticsData.SecondsFromStartTime();
  event.Reason = reason;
  TrackCustomEvent(event);
}

// The id is stored for the later completion reports, which don't receive it, and the quest's
// counters are reset so they cover this quest alone. The current task's record is left as it is.
void AnalyticsTracker::TrackQuestStart(const QuestStartEventData& eventData) {
  _currentQuestId = eventData.QuestId;
  _questStatisticsData.ResetCounters();
  const int number = QuestNumber();
  Track("QuestStarted", "Quest [" + std::to_string(number) +
                            "]: " + GenerateQuestAnalyticsId(_currentQuestId, number) +
                            ", level: " + std::to_string(number));
}

// Reports only: the completed count doesn't move here, so the number matches the one logged at the
// start.
void AnalyticsTracker::TrackCurrentQuestComplete() {
  const int number = QuestNumber();
  Track("QuestCompleted",
        "Quest [" + std::to_string(number) +
            "]: " + GenerateQuestAnalyticsId(_currentQuestId, number) +
            ", time: " + std::to_string(_questStatisticsData.SecondsFromStartTime()));
}

void AnalyticsTracker::TrackCurrentQuestAccomplish(const QuestAccomplishedEventData& eventData) {
  // The current task's record lives in the dictionary once a task started; keep it valid.
  _ownTaskStatistics = *_currentTaskStatisticsData;
  // The pointer must leave the map before the clear, or it would dangle. When it already points at
  // the own record, the copy above changes nothing.
  _currentTaskStatisticsData = &_ownTaskStatistics;
  _tasksStatisticsData.clear();
  const std::string data = SerializeEventData(eventData, _questStatisticsData);
  AnalyticsPlayerData_old& record = OldRecord();
  // The count rises before it is read, so the number equals the one used at the start: 4 completed
  // logged the quest as 5, and the count is now 5. Calling QuestNumber here would give 6.
  record.SetCompletedQuestsCount(record.CompletedQuestsCount() + 1);
  const int count = record.CompletedQuestsCount();
  Track("QuestAccomplished", "Quest [" + std::to_string(count) +
                                 "]: " + GenerateQuestAnalyticsId(_currentQuestId, count) +
                                 ", data: " + data);
}

void AnalyticsTracker::TrackTaskStart(const std::string& taskName, int questTaskIndex) {
  const std::string key = taskName + "_" + std::to_string(questTaskIndex);
  // The outgoing task's try time has to be saved before the pointer moves, or it would go to the
  // new record. The map creates a record for a new key and finds the old one for a repeated key,
  // such as "drive_2", so a retry continues its statistics. Map elements stay in place when others
  // are added, which keeps the pointer valid.
  _currentTaskStatisticsData->SaveTryTime();
  _currentTaskStatisticsData = &_tasksStatisticsData[key];
  _currentTaskStatisticsData->ResetStartTime();
  Track("TrackTaskStart: " + taskName +
        ", Data: " + SerializeEventData(*_currentTaskStatisticsData));
}

void AnalyticsTracker::TrackTaskComplete(const std::string& taskName, int taskIndex) {
  const GameStatisticsData& current = *_currentTaskStatisticsData;
  // Earlier tries and the running one are added: 30 saved seconds and 12 since the last start give
  // 42.
  const long long seconds =
      static_cast<long long>(current.PreviousTryTime) + current.SecondsFromStartTime();
  TaskCompletedEvent record;
  record.QuestId = _currentQuestId;
  record.TaskId = taskName;
  record.Index = taskIndex;
  // The task's statistics are merged into the event's members, so the line carries both.
  Track("CustomEvent",
        "Event: task_completed, Data: " + SerializeEventData(record.ToJson(), current) +
            ", seconds: " + std::to_string(seconds));
}

void AnalyticsTracker::TrackTutorialStep(const std::string& stepName) {
  Track("TutorialEquipmentCards", "stepname: " + stepName);
}

// A quest without an id leaves the end empty: number 5 gives "Level_5_".
std::string AnalyticsTracker::GenerateQuestAnalyticsId(const std::optional<std::string>& questId,
                                                       int questNumber) {
  return "Level_" + std::to_string(questNumber) + "_" + questId.value_or("");
}

std::string AnalyticsTracker::SerializeEventData(const nlohmann::ordered_json& eventObj) {
  return eventObj.dump();
}

// The first object is taken by value, so the merge doesn't touch the caller's. If either isn't an
// object, the second is dropped and the first is written as it is.
std::string AnalyticsTracker::SerializeEventData(nlohmann::ordered_json eventObj1,
                                                 const nlohmann::ordered_json& eventObj2) {
  if (eventObj1.is_object() && eventObj2.is_object()) {
    eventObj1.update(eventObj2);
  }
  return eventObj1.dump();
}

std::string AnalyticsTracker::FormatLine(std::string_view name, std::string_view data) {
  return FormatLine(name) + " " + std::string(data);
}

std::string AnalyticsTracker::FormatLine(std::string_view name) {
  return std::string(kPrefix) + std::string(name) + "</b>.";
}

void AnalyticsTracker::Track(std::string_view name, std::string_view data) {
  engine::scene::Log(FormatLine(name, data));
}

void AnalyticsTracker::Track(std::string_view name) {
  engine::scene::Log(FormatLine(name));
}

}  // namespace tarnwell::analytics
