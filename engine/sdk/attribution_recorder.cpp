/*
 * Start overwrites the stored configuration and counts the call, TrackEvent appends whether or not
 * a start came first, and Reset returns everything to the initial state.
 */
#include "engine/sdk/attribution_recorder.h"

namespace engine::sdk {

AttributionRecorder& AttributionRecorder::Default() {
  static AttributionRecorder recorder;
  return recorder;
}

void AttributionRecorder::Start(const AttributionConfig& config) {
  config_ = config;
  ++startCount_;
}

void AttributionRecorder::TrackEvent(const AttributionEvent& event) {
  tracked_.push_back(event);
}

void AttributionRecorder::Reset() {
  config_.reset();
  startCount_ = 0;
  tracked_.clear();
}

}  // namespace engine::sdk
