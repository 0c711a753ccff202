/*
 * Changes the stored analytics record and writes it out as JSON text built by hand. Setters alter
 * the shared Data() and then save through SaveIf; passing false for autoSave lets a caller make
 * several changes and save once. SaveData turns the whole record into text with ToJsonText and
 * stores it under this record's key.
 */
#include "telemetry/game_analytics/analytics_player_data.h"

#include <algorithm>

namespace tarnwell::analytics {
namespace {

// A JSON string as nlohmann writes it; plain printable ASCII needs no escaping.
void AppendString(std::string& out, const std::string& text) {
  // UTF-8 bytes above 0x7f fail the first test where char is signed and the second where it is
  // unsigned, so they go to the library either way.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
  });
  if (!plain) {
    // dump throws if the text isn't valid UTF-8.
    out += nlohmann::json(text).dump();
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

void AppendBool(std::string& out, bool value) {
  out += value ? "true" : "false";
}

// The keys are spelled out in the order of the record's field list, so a new field has to be added
// here as well or it isn't saved. A default record starts
// {"installVersion":0,"levelEndState":null,"sessionId":0,"levelId":1.
std::string ToJsonText(const AnalyticsPlayerDataContent& d) {
  std::string out;
  // A starting size, not a limit; the funnel list can take the text past it.
  out.reserve(256);
  out += "{\"installVersion\":" + std::to_string(d.installVersion) + ",\"levelEndState\":";
  if (d.levelEndState) {
    AppendString(out, *d.levelEndState);
  } else {
    out += "null";
  }
  out += ",\"sessionId\":" + std::to_string(d.sessionId);
  out += ",\"levelId\":" + std::to_string(d.levelId);
  out += ",\"attempt\":" + std::to_string(d.attempt);
  // Floats go through the library so their digits are exactly the generic writer's.
  out += ",\"totalPlaytime\":" + nlohmann::json(d.totalPlaytime).dump();
  out += ",\"isInstall\":";
  AppendBool(out, d.isInstall);
  out += ",\"isOnboardingFinished\":";
  AppendBool(out, d.isOnboardingFinished);
  out += ",\"funnelSentEvents\":[";
  for (std::size_t i = 0; i < d.funnelSentEvents.size(); ++i) {
    if (i > 0) out += ',';
    AppendString(out, d.funnelSentEvents[i]);
  }
  out += "],\"attemptInProgress\":";
  AppendBool(out, d.attemptInProgress);
  out += '}';
  return out;
}

}  // namespace

void AnalyticsPlayerData::SaveData() {
  core::data::detail::WriteStored(context_, prefsKey, ToJsonText(Data()));
}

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
  // A repeat returns before SaveIf, so it doesn't write out earlier unsaved changes either.
  if (HasFunnelSentEvent(stepId)) return;
  Data().funnelSentEvents.push_back(stepId);
  SaveIf(autoSave);
}

bool AnalyticsPlayerData::HasFunnelSentEvent(const std::string& stepId) {
  const auto& list = Data().funnelSentEvents;
  return std::find(list.begin(), list.end(), stepId) != list.end();
}

}  // namespace tarnwell::analytics
