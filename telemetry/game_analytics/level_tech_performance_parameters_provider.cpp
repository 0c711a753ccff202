/*
 * Holds the figures of the latest performance sampling and hands them out by parameter id.
 * Initialize resets them and reads the device's memory; Refresh then copies in each new sampling.
 * The values are static, so a refresh through one instance shows in all.
 */
#include "telemetry/game_analytics/level_tech_performance_parameters_provider.h"

#include "engine/sdk/device_info.h"
#include "telemetry/analytics/analytics_types.h"

namespace tarnwell::analytics {

namespace qa = quillast::analytics;

std::vector<std::string> LevelTechPerformanceParametersProvider::ParametersId() const {
  return {"timing_id",       "max_fps",      "median_fps",   "min_fps",
          "median_ram_used", "min_ram_used", "max_ram_used", "ram_available"};
}

qa::ParameterValue LevelTechPerformanceParametersProvider::GetValue(const std::string& key) {
  // Kept apart from the table below because it is text, while the rest are floats.
  if (key == "timing_id") return timingId_;
  // Built on each call, so it holds the current figures. An id added to ParametersId needs an
  // entry here too, or asking for it throws.
  const std::pair<const char*, float> figures[] = {{"max_fps", maxFps_},
                                                   {"median_fps", medianFps_},
                                                   {"min_fps", minFps_},
                                                   {"median_ram_used", medianRamUsed_},
                                                   {"min_ram_used", minRamUsed_},
                                                   {"max_ram_used", maxRamUsed_},
                                                   {"ram_available", ramAvailable_}};
  for (const auto& [id, value] : figures) {
    if (key == id) return value;
  }
  throw qa::AnalyticsServiceException(
      "Parameters provider LevelTechPerformanceParametersProvider, not contains value for key: " +
      key);
}

void LevelTechPerformanceParametersProvider::Reset() {
  timingId_.clear();
  maxFps_ = medianFps_ = minFps_ = 0;
  medianRamUsed_ = minRamUsed_ = maxRamUsed_ = 0;
  // The one place that sets the memory size; until the first reset it reads 0.
  ramAvailable_ = static_cast<float>(engine::sdk::ReadDeviceFacts().systemMemorySize);
}

// Overwrites every figure except ramAvailable_, which a sampling does not carry.
void LevelTechPerformanceParametersProvider::Refresh(const DeviceData& deviceData) {
  timingId_ = deviceData.TimingId;
  maxFps_ = deviceData.MaxFPS;
  medianFps_ = deviceData.MedianFPS;
  minFps_ = deviceData.MinFPS;
  maxRamUsed_ = deviceData.MaxRAMUsed;
  medianRamUsed_ = deviceData.MedianRAMUsed;
  minRamUsed_ = deviceData.MinRAMUsed;
}

}  // namespace tarnwell::analytics
