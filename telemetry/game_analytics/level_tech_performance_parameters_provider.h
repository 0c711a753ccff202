#pragma once

#include <string>
#include <vector>

#include "telemetry/analytics/i_providers.h"

namespace tarnwell::analytics {

// One sampling's technical figures, for LevelTechPerformanceParametersProvider.
struct DeviceData {
  DeviceData(std::string timingId, float maxFps, float medianFps, float minFps, float maxRamUsed,
             float medianRamUsed, float minRamUsed)
      : TimingId(std::move(timingId)),
        MaxFPS(maxFps),
        MedianFPS(medianFps),
        MinFPS(minFps),
        MaxRAMUsed(maxRamUsed),
        MedianRAMUsed(medianRamUsed),
        MinRAMUsed(minRamUsed) {}

  std::string TimingId;
  float MaxFPS;
  float MedianFPS;
  float MinFPS;
  float MaxRAMUsed;
  float MedianRAMUsed;
  float MinRAMUsed;
};

// The technical-performance parameters of one sampling, with the device's memory size. Nothing
// registers it: the performance event builds its own parameters.
class LevelTechPerformanceParametersProvider final
    : public quillast::analytics::IAnalyticsParametersProvider {
 public:
  std::vector<std::string> ParametersId() const override;
  // An id outside the table fails with AnalyticsServiceException.
  quillast::analytics::ParameterValue GetValue(const std::string& key) override;
  void Initialize() override { Reset(); }
  // No timing, the figures at 0, the device's memory in megabytes.
  void Reset();
  void Refresh(const DeviceData& deviceData);

 private:
  static inline std::string timingId_;
  static inline float maxFps_ = 0;
  static inline float medianFps_ = 0;
  static inline float minFps_ = 0;
  static inline float medianRamUsed_ = 0;
  static inline float minRamUsed_ = 0;
  static inline float maxRamUsed_ = 0;
  static inline float ramAvailable_ = 0;
};

}  // namespace tarnwell::analytics
