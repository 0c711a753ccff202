/*
 * Answers a request for one base parameter by refreshing the cached values from the game's
 * services, then looking the id up in a table of getters. Initialize has to run first, because
 * Refresh uses the service pointers without a check. The cached values are shared by all
 * instances, while the service pointers and the play-time base belong to each one.
 */
#include "telemetry/game_analytics/extra_base_parameters_provider.h"

#include <cstdio>

#include "core/services/service_locator.h"
#include "gameplay/items/items_service.h"
#include "telemetry/analytics/analytics_types.h"
#include "telemetry/game_analytics/analytics_helper_service.h"
#include "telemetry/game_analytics/analytics_player_data.h"

namespace tarnwell::analytics {

namespace qa = quillast::analytics;
using core::ServiceLocator;

namespace {

// At least two digits: 1 gives "01".
std::string TwoDigits(int value) {
  // Room for any 32-bit int: the longest, with its sign and the terminator, takes 12 characters.
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

// The getters capture nothing and read the static values when called, so the table is built once
// and still gives what the latest Refresh stored.
ExtraBaseParametersProvider::ExtraBaseParametersProvider()
    : _parameters{
          {"app_version_install", [] { return qa::ParameterValue(appVersionInstall_); }},
          {"soft_balance", [] { return qa::ParameterValue(softBalance_); }},
          {"attempt", [] { return qa::ParameterValue(attempt_); }},
          {"session_time", [] { return qa::ParameterValue(sessionTime_); }},
          {"total_playtime", [] { return qa::ParameterValue(totalPlaytime_); }},
          {"level_id", [] { return qa::ParameterValue(levelId_); }},
          {"session_id", [] { return qa::ParameterValue(sessionId_); }},
          {"max_level", [] { return qa::ParameterValue(maxLevel_); }},
          {"event_id", [] { return qa::ParameterValue(eventId_); }},
      } {}

std::vector<std::string> ExtraBaseParametersProvider::ParametersId() const {
  std::vector<std::string> ids;
  for (const auto& entry : _parameters) ids.push_back(entry.first);
  return ids;
}

void ExtraBaseParametersProvider::Initialize() {
  _analyticsPlayerData = ServiceLocator::Get<AnalyticsPlayerData>();
  _itemsService = ServiceLocator::Get<core::items::ItemsService>();
  _analyticsHelperService = ServiceLocator::Get<AnalyticsHelperService>();
  appVersionInstall_ = _analyticsPlayerData->InstallVersion();
  // The play time before this session, read once and kept fixed as the base for Refresh.
  _lastTotalPlayTime = _analyticsPlayerData->TotalPlaytime();
  eventId_ = 0;
}

qa::ParameterValue ExtraBaseParametersProvider::GetValue(const std::string& key) {
  // Comes before the lookup, so even an unknown id refreshes the values and saves the play time
  // before it throws.
  Refresh(key);
  for (const auto& [id, value] : _parameters) {
    if (id == key) return value();
  }
  throw qa::AnalyticsServiceException(
      "Parameters provider ExtraBaseParametersProvider, not contains value for key: " + key);
}

void ExtraBaseParametersProvider::Refresh(const std::string& key) {
  softBalance_ = _itemsService->GetAmount(core::items::ItemType::Money);
  attempt_ = _analyticsPlayerData->Attempt();
  const int levelId = _analyticsPlayerData->LevelId();
  levelId_ = TwoDigits(levelId);
  // Level 1 gives the level id "01" and a max level of 0.
  maxLevel_ = levelId - 1;
  sessionId_ = _analyticsPlayerData->SessionId();
  engine::scene::WallClock::Duration session;
  // Without a session timer the last known session time stays in use.
  if (_analyticsHelperService->TryGetTimeSpan(AnalyticsTimerIds::SessionTimer, session)) {
    sessionTime_ = static_cast<float>(engine::scene::Seconds(session));
  }
  // Adds to the fixed base, not to the last total, so repeated requests don't count the session
  // twice: base 100 with sessions of 20 and then 25 s gives 120, then 125.
  totalPlaytime_ = _lastTotalPlayTime + sessionTime_;
  _analyticsPlayerData->SetTotalPlaytime(totalPlaytime_);
  if (key == "event_id") ++eventId_;
}

}  // namespace tarnwell::analytics
