#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace engine::sdk {
class RemoteSettings;
}

namespace tarnwell::ads {

// Which interstitial placements are switched on.
enum class EInterstitialsMode : std::uint8_t { Default = 0, ByTime = 1 };

// The remote ad settings, e.g. {"InterstitialsMode": 1}.
struct RemoteAdsConfig {
  EInterstitialsMode InterstitialsMode = EInterstitialsMode::Default;
};

// Reads the remote ad settings and keeps the first successful read; a failed read is read
// again next time.
class RemoteAdsConfigProvider {
 public:
  // The key of the settings' text.
  static constexpr const char* SettingsKey = "RemoteAdsConfig";

  // Over the game's remote settings, which have no text.
  RemoteAdsConfigProvider();
  explicit RemoteAdsConfigProvider(std::shared_ptr<const engine::sdk::RemoteSettings> settings);

  bool TryPullRemoteData(RemoteAdsConfig& config);

 private:
  std::optional<RemoteAdsConfig> Read() const;

  std::shared_ptr<const engine::sdk::RemoteSettings> settings_;
  std::optional<RemoteAdsConfig> cache;
};

}  // namespace tarnwell::ads
