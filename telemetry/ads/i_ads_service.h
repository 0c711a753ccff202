#pragma once

#include <functional>
#include <string>

#include "core/events/game_event.h"
#include "core/services/service_locator.h"
#include "telemetry/ads/ad_types.h"

namespace tarnwell::ads {

// Every advert of the game goes through this service.
class IAdsService : public core::IInitializableService {
 public:
  // Raised after a rewarded attempt, with its placement.
  virtual events::GameEvent<EAdPlacement>& RewardedShown() = 0;
  virtual void ToggleBannerAd(bool isShow) = 0;
  // `onAdViewAttemptCompleted` (may be empty) runs once the attempt is over, shown or not.
  virtual void ShowInterstitial(EAdPlacement placement,
                                std::function<void()> onAdViewAttemptCompleted = {}) = 0;
  virtual bool IsRewardedReady(EAdPlacement placement) = 0;
  virtual bool IsInterstitialReady(EAdPlacement placement) = 0;
  virtual void OnRewardOfferShow(EAdPlacement placement, const std::string& extraData = "") = 0;
  virtual void ShowRewarded(std::function<void(EAdViewResult)> onAdViewAttemptCompleted,
                            EAdPlacement placement) = 0;
  virtual void SetBannerActive(bool active) = 0;
  virtual void SetInterstitialsActive(bool active) = 0;
};

}  // namespace tarnwell::ads
