/*
 * Answers parameter ids with device facts by searching a table of ids and getters built in the
 * constructor. Most getters ask the device object at the call; the system family and quality level
 * getters return static texts, which Initialize has to fill first.
 */
#include "telemetry/analytics/device_info_provider.h"

#include "engine/render/quality_settings.h"
#include "engine/sdk/device_info.h"
#include "telemetry/analytics/analytics_types.h"

namespace quillast::analytics {

// Static, so the ids can be listed without a device. The list is written separately from the
// constructor's table: an id added here needs a row there too, or GetValue throws for it.
const std::vector<std::string>& DeviceInfoProvider::DeclaredParameters() {
  static const std::vector<std::string> ids{"gpu_name_at_device",
                                            "cpu_name_at_device",
                                            "total_ram_at_device",
                                            "total_gpu_ram_at_device",
                                            "device_name",
                                            "device_model",
                                            "device_os_name",
                                            "device_os_version",
                                            "device_gpu",
                                            "device_cpu",
                                            "device_total_ram",
                                            "device_total_gpu_ram",
                                            "device_storage_available",
                                            "game_quality_settings"};
  return ids;
}

DeviceInfoProvider::DeviceInfoProvider(std::shared_ptr<const engine::sdk::IDeviceInfo> device)
    : device_(std::move(device)) {
  // The getters capture the bare device pointer, not this; device_ shares ownership of the object
  // and so keeps the pointer valid.
  const engine::sdk::IDeviceInfo* d = device_.get();
  // This getter and the next three each serve two ids, so gpu_name_at_device and device_gpu are
  // read from the same fact.
  const auto gpu = [d]() -> ParameterValue { return d->Facts().graphicsDeviceName; };
  const auto cpu = [d]() -> ParameterValue { return d->Facts().processorType; };
  const auto ram = [d]() -> ParameterValue { return d->Facts().systemMemorySize; };
  const auto gpuRam = [d]() -> ParameterValue { return d->Facts().graphicsMemorySize; };
  table_ = {
      {"gpu_name_at_device", gpu},
      {"cpu_name_at_device", cpu},
      {"total_ram_at_device", ram},
      {"total_gpu_ram_at_device", gpuRam},
      {"device_name", [d]() -> ParameterValue { return d->Facts().deviceName; }},
      {"device_model", [d]() -> ParameterValue { return d->Facts().deviceModel; }},
      {"device_os_name", []() -> ParameterValue { return operatingSystemFamily_; }},
      {"device_os_version", [d]() -> ParameterValue { return d->Facts().operatingSystem; }},
      {"device_gpu", gpu},
      {"device_cpu", cpu},
      {"device_total_ram", ram},
      {"device_total_gpu_ram", gpuRam},
      {"device_storage_available", [d]() -> ParameterValue { return d->StorageAvailable(); }},
      {"game_quality_settings", []() -> ParameterValue { return qualityLevelName_; }},
  };
}

ParameterValue DeviceInfoProvider::GetValue(const std::string& key) {
  for (const auto& [id, value] : table_) {
    if (id == key) return value();
  }
  throw AnalyticsServiceException(
      "Parameters provider DeviceInfoProvider, not contains value for key: " + key);
}

void DeviceInfoProvider::Initialize() {
  // Both texts are static: initialising one provider replaces them for every other, and a later
  // change of quality level shows only after Initialize runs again.
  operatingSystemFamily_ =
      engine::sdk::OperatingSystemFamilyName(device_->Facts().operatingSystemFamily);
  qualityLevelName_ = engine::render::QualitySettings::CurrentName();
}

}  // namespace quillast::analytics
