/*
 * Turns the text of the remote settings into a RemoteAdsConfig. TryPullRemoteData answers from the
 * cache when it is filled and otherwise goes through Read, which hands the text to Parse and turns
 * an exception from it into a log entry and an empty result.
 */
#include "telemetry/ads/remote_ads_config_provider.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/log.h"
#include "engine/sdk/remote_settings.h"

namespace tarnwell::ads {

namespace {

// Any byte is a mode; values without a member mean "every placement".
RemoteAdsConfig Parse(const std::string& text) {
  const auto json = nlohmann::json::parse(text);
  if (!json.is_object()) throw std::runtime_error("the remote ad settings are not an object");
  RemoteAdsConfig config;
  if (const auto it = json.find("InterstitialsMode"); it != json.end()) {
    // The range is checked on 64 bits before the narrowing cast, which would turn 256 into 0, the
    // Default mode. A value written as 1.0 is refused too, because the JSON library holds it as a
    // float.
    if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 255) {
      throw std::runtime_error("InterstitialsMode must be a number from 0 to 255, not " +
                               it->dump());
    }
    config.InterstitialsMode = static_cast<EInterstitialsMode>(it->get<int>());
  }
  return config;
}

}  // namespace

RemoteAdsConfigProvider::RemoteAdsConfigProvider()
    : RemoteAdsConfigProvider(std::make_shared<engine::sdk::RemoteSettings>()) {}

RemoteAdsConfigProvider::RemoteAdsConfigProvider(
    std::shared_ptr<const engine::sdk::RemoteSettings> settings)
    : settings_(std::move(settings)) {}

bool RemoteAdsConfigProvider::TryPullRemoteData(RemoteAdsConfig& config) {
  if (cache) {
    config = *cache;
    return true;
  }
  cache = Read();
  // On failure `config` keeps what the caller put in it.
  if (cache) config = *cache;
  return cache.has_value();
}

std::optional<RemoteAdsConfig> RemoteAdsConfigProvider::Read() const {
  const std::string text = settings_ ? settings_->GetText(SettingsKey) : std::string();
  // Absent text is an ordinary case and is not logged, unlike text that fails to parse.
  if (text.empty()) return std::nullopt;
  try {
    return Parse(text);
  } catch (const std::exception& e) {
    engine::scene::LogException(std::runtime_error(
        std::string("RemoteAdsConfigProvider: remote ad settings: ") + e.what()));
    return std::nullopt;
  }
}

}  // namespace tarnwell::ads
