#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/data/player_data.h"

// An absent text reads and writes as JSON null.
template <>
struct nlohmann::adl_serializer<std::optional<std::string>> {
  template <class Json>
  static void to_json(Json& j, const std::optional<std::string>& value) {
    if (value) {
      j = *value;
    } else {
      j = nullptr;
    }
  }
  template <class Json>
  static void from_json(const Json& j, std::optional<std::string>& value) {
    if (j.is_null()) {
      value.reset();
    } else {
      value = j.template get<std::string>();
    }
  }
};

namespace tarnwell::analytics {

struct AnalyticsPlayerDataContent {
  int installVersion = 0;
  std::optional<std::string> levelEndState;
  int sessionId = 0;
  int levelId = 1;
  int attempt = 0;
  float totalPlaytime = 0;
  bool isInstall = false;
  bool isOnboardingFinished = false;
  std::vector<std::string> funnelSentEvents;
  bool attemptInProgress = false;
};
TARNWELL_PLAYER_DATA_CONTENT(AnalyticsPlayerDataContent, installVersion, levelEndState, sessionId,
                             levelId, attempt, totalPlaytime, isInstall, isOnboardingFinished,
                             funnelSentEvents, attemptInProgress)

// The install, session, attempt and onboarding-funnel state that events and funnel steps
// depend on. Each setter saves at once unless told otherwise.
class AnalyticsPlayerData
    : public core::data::PlayerDataBase<AnalyticsPlayerDataContent, AnalyticsPlayerData> {
 public:
  static constexpr const char* kTypeName = "AnalyticsPlayerData";

  void SetInstallVersion(int installVersion, bool autoSave = true);
  void SetIsInstall(bool autoSave = true);
  void IncreaseSessionId(bool autoSave = true);
  void SetLevelId(int levelId, bool autoSave = true);
  void SetAttempt(int attempt, bool autoSave = true);
  void SetAttemptInProgress(bool value, bool autoSave = true);
  void SetTotalPlaytime(float totalPlaytime, bool autoSave = true);
  // Appends a step id not yet in the list (and saves); one already there changes nothing.
  void AddFunnelSentEvent(const std::string& stepId, bool autoSave = true);

  int InstallVersion() { return Data().installVersion; }
  int SessionId() { return Data().sessionId; }
  int LevelId() { return Data().levelId; }
  int Attempt() { return Data().attempt; }
  const std::optional<std::string>& LevelEndState() { return Data().levelEndState; }
  float TotalPlaytime() { return Data().totalPlaytime; }
  bool IsInstall() { return Data().isInstall; }
  bool AttemptInProgress() { return Data().attemptInProgress; }
  const std::vector<std::string>& FunnelSentEvents() { return Data().funnelSentEvents; }
  bool HasFunnelSentEvent(const std::string& stepId);

  // A first start stamps the install version.
  void OnNoStoredVersion(int version) override { SetInstallVersion(version); }

  // The same text as the generic record writer, written directly: every base parameter of every
  // event saves this record.
  void SaveData() override;

 private:
  void SaveIf(bool autoSave) {
    if (autoSave) SaveData();
  }
};

}  // namespace tarnwell::analytics
