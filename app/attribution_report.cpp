/*
 * Builds the attribution summary line from the number of events the default recorder holds when
 * called.
 */
#include "app/attribution_report.h"

#include "engine/sdk/attribution_recorder.h"

namespace tarnwell::app {

std::string AttributionSummaryLine() {
  const auto tracked = engine::sdk::AttributionRecorder::Default().TrackedEvents().size();
  return "tarnwell: attribution: " + std::to_string(tracked) + " events tracked";
}

}  // namespace tarnwell::app
