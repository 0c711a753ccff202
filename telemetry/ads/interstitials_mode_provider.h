#pragma once

#include "core/services/service_locator.h"
#include "telemetry/ads/ad_types.h"
#include "telemetry/ads/remote_ads_config_provider.h"

namespace tarnwell::ads {

// Decides which interstitial placements are on: the event-driven ones by default, the timed
// one by time. The mode comes from the remote ad settings once, at initialisation.
class InterstitialsModeProvider final : public core::IInitializableService {
 public:
  void Initialize() override;
  bool IsPlacementActive(EAdPlacement placement) const;

  EInterstitialsMode Mode = EInterstitialsMode::Default;

 private:
  RemoteAdsConfigProvider* remoteAdsConfigProvider = nullptr;
};

}  // namespace tarnwell::ads
