#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "telemetry/analytics/i_providers.h"

namespace engine::sdk {
class IDeviceInfo;
}

namespace quillast::analytics {

// Fourteen parameters describing the device and the game's graphics quality. Every value is
// read at the call, but the system family and the quality level name, which Initialize caches.
class DeviceInfoProvider final : public IAnalyticsParametersProvider {
 public:
  // The ids this type supplies, in table order.
  static const std::vector<std::string>& DeclaredParameters();

  explicit DeviceInfoProvider(std::shared_ptr<const engine::sdk::IDeviceInfo> device);

  std::vector<std::string> ParametersId() const override { return DeclaredParameters(); }
  // An id outside the table fails with AnalyticsServiceException.
  ParameterValue GetValue(const std::string& key) override;
  void Initialize() override;

  // The cached texts, shared by the process; empty until Initialize.
  static const std::string& OperatingSystemFamily() { return operatingSystemFamily_; }
  static const std::string& QualityLevelName() { return qualityLevelName_; }

 private:
  std::shared_ptr<const engine::sdk::IDeviceInfo> device_;
  std::vector<std::pair<std::string, std::function<ParameterValue()>>> table_;

  static inline std::string operatingSystemFamily_;
  static inline std::string qualityLevelName_;
};

}  // namespace quillast::analytics
