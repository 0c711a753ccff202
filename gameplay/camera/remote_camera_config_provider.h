#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tarnwell::camera {

// A stored choice of camera rig: the resource path of a rig template.
struct RemoteCameraConfig {
  std::string Prefab;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RemoteCameraConfig, Prefab)

// Reads the stored camera rig override from the settings store, once per provider.
class RemoteCameraConfigProvider {
 public:
  static constexpr const char* OverrideConfigKey = "CamOverrideConfig";

  // The cached override, else the stored one (cached, even when there is none); true when there
  // is one.
  bool TryPullRemoteData(std::optional<RemoteCameraConfig>& config);

  // Writes the override text for later levels.
  static void SetOverrideConfigData(const std::string& value);

 private:
  // None when the text is absent or empty; unreadable JSON is logged as an exception.
  static std::optional<RemoteCameraConfig> DeserializeRemoteData();

  std::optional<std::optional<RemoteCameraConfig>> cache_;
};

}  // namespace tarnwell::camera
