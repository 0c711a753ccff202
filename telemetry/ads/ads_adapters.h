#pragma once

#include <functional>
#include <memory>

#include "telemetry/ads/ad_types.h"

namespace engine::sdk {
class AdsNetwork;
}

namespace tarnwell::ads {

// The interstitial side of the advertising network.
class InterstitialAdsService {
 public:
  explicit InterstitialAdsService(std::shared_ptr<engine::sdk::AdsNetwork> network);
  bool IsAdReady(EAdPlacement placement) const;
  // True while an advert shows; `onClose` then runs at its end. When nothing could be shown,
  // `onClose` (when given) runs at once and the answer is false.
  bool ShowInterstitial(EAdPlacement placement, std::function<void()> onClose);

 private:
  std::shared_ptr<engine::sdk::AdsNetwork> network_;
};

// The rewarded side of the advertising network.
class RewardedAdsService {
 public:
  explicit RewardedAdsService(std::shared_ptr<engine::sdk::AdsNetwork> network);
  bool IsAdReady(EAdPlacement placement) const;
  // The action (when given) gets the advert's end, or Failed at once when nothing could be
  // shown.
  void ShowRewardedAds(std::function<void(EAdViewResult)> onAdViewAttemptCompleted,
                       EAdPlacement placement);

 private:
  std::shared_ptr<engine::sdk::AdsNetwork> network_;
};

}  // namespace tarnwell::ads
