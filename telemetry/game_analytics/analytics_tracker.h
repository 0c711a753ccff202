#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/services/service_locator.h"
#include "engine/scene/application.h"
#include "gameplay/combat/damage_reason_type.h"
#include "telemetry/game_analytics/custom_analytics_events.h"
#include "telemetry/game_analytics/game_statistics_data.h"

namespace tarnwell::analytics {

class AnalyticsPlayerData_old;

// The game's own analytics bookkeeping: quest and task statistics, and readable reports. It
// sends nothing anywhere: every report is one informational line in the log.
class AnalyticsTracker final : public core::IInitializableService {
 public:
  // The old analytics record is the game's provider's unless one is given.
  AnalyticsTracker() = default;
  explicit AnalyticsTracker(AnalyticsPlayerData_old& record) : _analyticsPlayerData(&record) {}
  // The current task's statistics point into the tracker itself.
  AnalyticsTracker(const AnalyticsTracker&) = delete;
  AnalyticsTracker& operator=(const AnalyticsTracker&) = delete;

  // Counts the game time when the application is about to quit; quitting is never held up.
  void Initialize() override;

  // Once per run: the game time of this run goes into the old record.
  void TrackAppQuit();
  void TrackTime();
  void TrackApplicationLoad();
  // Money received: the amount, what was held before, and where it came from.
  void TrackSoftIncome(int income, int total, std::string_view placement = "");
  // Money spent: the amount, what was held before, and what it went to.
  void TrackSoftOutcome(int outcome, int total, std::string_view placement = "");
  void TrackRewardedOffer(std::string_view placement, std::string_view extraData);
  void TrackEcsSystemsFail(const std::string& trace);
  void TrackCustomEvent(const ICustomAnalyticsEvent& analyticsEvent);

  void TrackWeapon(const std::string& weaponName);
  void TrackKill();
  void TrackCarTheft();
  void TrackObjectRob();
  void TrackCarDestruction();
  // x and z of the position, each rounded up, with the quest's time so far.
  void TrackPlayerDeath(
      float x, float y, float z,
      core::ecs::damage::EDamageReasonType reason = core::ecs::damage::EDamageReasonType::Unknown);

  void TrackQuestStart(const QuestStartEventData& eventData);
  void TrackCurrentQuestComplete();
  void TrackCurrentQuestAccomplish(const QuestAccomplishedEventData& eventData);
  void TrackTaskStart(const std::string& taskName, int questTaskIndex);
  void TrackTaskComplete(const std::string& taskName, int taskIndex);
  void TrackTutorialStep(const std::string& stepName);

  // "Level_{questNumber}_{questId}".
  static std::string GenerateQuestAnalyticsId(const std::optional<std::string>& questId,
                                              int questNumber);

  // One object's JSON text.
  static std::string SerializeEventData(const nlohmann::ordered_json& eventObj);
  // The second object's members merged into the first's (same names replace), as JSON text.
  static std::string SerializeEventData(nlohmann::ordered_json eventObj1,
                                        const nlohmann::ordered_json& eventObj2);

  // "<color=blue>[Analytics]</color> <b>" + name + "</b>. " + data
  static std::string FormatLine(std::string_view name, std::string_view data);
  // "<color=blue>[Analytics]</color> <b>" + name + "</b>."
  static std::string FormatLine(std::string_view name);

  const GameStatisticsData& QuestStatistics() const { return _questStatisticsData; }
  const GameStatisticsData& CurrentTaskStatistics() const { return *_currentTaskStatisticsData; }

 private:
  static void Track(std::string_view name, std::string_view data);
  static void Track(std::string_view name);
  AnalyticsPlayerData_old& OldRecord();
  int QuestNumber();
  // Applies a change to the quest's and the current task's statistics.
  template <class F>
  void Both(F change) {
    change(_questStatisticsData);
    change(*_currentTaskStatisticsData);
  }

  AnalyticsPlayerData_old* _analyticsPlayerData = nullptr;
  GameStatisticsData _questStatisticsData;
  std::map<std::string, GameStatisticsData> _tasksStatisticsData;
  std::optional<std::string> _currentQuestId;
  GameStatisticsData _ownTaskStatistics;
  GameStatisticsData* _currentTaskStatisticsData = &_ownTaskStatistics;
  bool _isQuitTracked = false;
  engine::scene::Application::Subscription quit_;
};

}  // namespace tarnwell::analytics
