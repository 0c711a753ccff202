#include "telemetry/game_analytics/analytics_player_data.h"

#include <algorithm>

namespace tarnwell::analytics {

void AnalyticsPlayerData::SetInstallVersion(int installVersion, bool autoSave) {
  Data().installVersion = installVersion;
  SaveIf(autoSave);
}

void AnalyticsPlayerData::SetIsInstall(bool autoSave) {
  Data().isInstall = true;
  SaveIf(autoSave);
}

void AnalyticsPlayerData::IncreaseSessionId(bool autoSave) {
  ++Data().sessionId;
  SaveIf(autoSave);
}

void AnalyticsPlayerData::SetLevelId(int levelId, bool autoSave) {
  Data().levelId = levelId;
  SaveIf(autoSave);
}

void AnalyticsPlayerData::SetAttempt(int attempt, bool autoSave) {
  Data().attempt = attempt;
  SaveIf(autoSave);
}

void AnalyticsPlayerData::SetAttemptInProgress(bool value, bool autoSave) {
  Data().attemptInProgress = value;
  SaveIf(autoSave);
}

void AnalyticsPlayerData::SetTotalPlaytime(float totalPlaytime, bool autoSave) {
  Data().totalPlaytime = totalPlaytime;
  SaveIf(autoSave);
}

void AnalyticsPlayerData::AddFunnelSentEvent(const std::string& stepId, bool autoSave) {
  if (HasFunnelSentEvent(stepId)) return;
  Data().funnelSentEvents.push_back(stepId);
  SaveIf(autoSave);
}

bool AnalyticsPlayerData::HasFunnelSentEvent(const std::string& stepId) {
  const auto& list = Data().funnelSentEvents;
  return std::find(list.begin(), list.end(), stepId) != list.end();
}

}  // namespace tarnwell::analytics
