#pragma once

#include <optional>
#include <vector>

#include "engine/sdk/attribution_sdk.h"

namespace engine::sdk {

// The attribution back-end the game runs on: it keeps every call in memory and sends nothing
// anywhere.
class AttributionRecorder final : public IAttributionSdk {
 public:
  // The process's recorder, which the game's attribution provider uses.
  static AttributionRecorder& Default();

  void Start(const AttributionConfig& config) override;
  void TrackEvent(const AttributionEvent& event) override;

  bool Started() const { return config_.has_value(); }
  // The configuration of the latest start.
  const std::optional<AttributionConfig>& Config() const { return config_; }
  int StartCount() const { return startCount_; }
  const std::vector<AttributionEvent>& TrackedEvents() const { return tracked_; }

  // Forgets every call.
  void Reset();

 private:
  std::optional<AttributionConfig> config_;
  int startCount_ = 0;
  std::vector<AttributionEvent> tracked_;
};

}  // namespace engine::sdk
