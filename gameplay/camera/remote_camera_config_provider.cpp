/*
 * Finds the camera rig override as JSON text in the settings store. Once one has been found, it is
 * answered from the cache, so text written later does not reach that provider.
 */
#include "gameplay/camera/remote_camera_config_provider.h"

#include <exception>

#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"

namespace tarnwell::camera {

bool RemoteCameraConfigProvider::TryPullRemoteData(std::optional<RemoteCameraConfig>& config) {
  if (cache_ && *cache_) {
    config = *cache_;
    return true;
  }
  cache_ = DeserializeRemoteData();
  config = *cache_;
  return config.has_value();
}

void RemoteCameraConfigProvider::SetOverrideConfigData(const std::string& value) {
  engine::scene::SettingsStore::Main().SetString(OverrideConfigKey, value);
}

std::optional<RemoteCameraConfig> RemoteCameraConfigProvider::DeserializeRemoteData() {
  try {
    const std::string text = engine::scene::SettingsStore::Main().GetString(OverrideConfigKey);
    if (text.empty()) return std::nullopt;
    const nlohmann::json json = nlohmann::json::parse(text);
    // The text "null" parses without error but holds no config, so it counts as no override.
    if (json.is_null()) return std::nullopt;
    return json.get<RemoteCameraConfig>();
  } catch (const std::exception& e) {
    engine::scene::LogException(e);
    return std::nullopt;
  }
}

}  // namespace tarnwell::camera
