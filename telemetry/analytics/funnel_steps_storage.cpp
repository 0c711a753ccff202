/*
 * Keeps a funnel's passed steps in two members that change together: a set for quick lookup and a
 * vector for the order of first passing. The constructor fills both from the settings store,
 * AddStep updates both and rewrites the whole record, and Clear empties both and removes the
 * record. The store is held as a plain pointer, so it must outlive this object.
 */
#include "telemetry/analytics/funnel_steps_storage.h"

#include <nlohmann/json.hpp>

#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "telemetry/analytics/analytics_types.h"

namespace quillast::analytics {

FunnelStepsStorage::FunnelStepsStorage(std::string funnelId, engine::scene::SettingsStore& store)
    : funnelId_(std::move(funnelId)), store_(&store) {
  ReadData();
}

std::string FunnelStepsStorage::Key() const {
  return std::string(AnalyticServiceConstants::FunnelEventPrefix) + "-" + funnelId_;
}

void FunnelStepsStorage::ReadData() {
  order_.clear();
  steps_.clear();
  const std::string text = store_->GetString(Key());
  // An empty text counts as no record, so it is not parsed and nothing is logged.
  if (text.empty()) return;
  std::vector<std::string> stored;
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    if (j.is_object() && j.contains("steps") && j.at("steps").is_array()) {
      // An element that is not a string throws here, and the whole list is then dropped, not just
      // that element.
      stored = j.at("steps").get<std::vector<std::string>>();
    }
  } catch (const nlohmann::json::exception& e) {
    engine::scene::LogError("Funnel steps record " + Key() +
                            " is damaged and read as no steps: " + e.what());
    return;
  }
  for (std::string& step : stored) {
    // The set copies the step before it is moved into the vector. Repeats are dropped:
    // ["a","b","a"] loads as a, b.
    if (steps_.insert(step).second) order_.push_back(std::move(step));
  }
}

void FunnelStepsStorage::SaveData() {
  const nlohmann::json j = {{"steps", order_}};
  store_->SetString(Key(), j.dump());
}

void FunnelStepsStorage::AddStep(const std::string& stepId) {
  if (!steps_.insert(stepId).second) return;
  order_.push_back(stepId);
  SaveData();
}

bool FunnelStepsStorage::ContainsStep(const std::string& stepId) const {
  return steps_.contains(stepId);
}

void FunnelStepsStorage::Clear() {
  order_.clear();
  steps_.clear();
  store_->DeleteKey(Key());
}

}  // namespace quillast::analytics
