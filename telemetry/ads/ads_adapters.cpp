/*
 * Fits the game's interstitial and rewarded calls onto one advertising network interface, turning
 * placements into text and the network's endings into view results. When the network accepts a
 * show, it calls back at the end; when it refuses, the adapter runs the caller's callback itself.
 */
#include "telemetry/ads/ads_adapters.h"

#include "engine/sdk/ads_network.h"

namespace tarnwell::ads {

using engine::sdk::AdEnd;
using engine::sdk::AdKind;

namespace {
EAdViewResult ViewResultOf(AdEnd end) {
  switch (end) {
    case AdEnd::Viewed:
      return EAdViewResult::Viewed;
    case AdEnd::Skipped:
      return EAdViewResult::Skipped;
    // Closed counts as Failed, not Skipped, and so does any value outside the listed cases.
    case AdEnd::Closed:
    case AdEnd::Failed:
      break;
  }
  return EAdViewResult::Failed;
}
}  // namespace

// The network is used without a null check in both adapters, so it must not be null.
InterstitialAdsService::InterstitialAdsService(std::shared_ptr<engine::sdk::AdsNetwork> network)
    : network_(std::move(network)) {}

bool InterstitialAdsService::IsAdReady(EAdPlacement placement) const {
  return network_->IsReady(AdKind::Interstitial, PlacementText(placement));
}

bool InterstitialAdsService::ShowInterstitial(EAdPlacement placement,
                                              std::function<void()> onClose) {
  const bool showing =
      network_->Show(AdKind::Interstitial, PlacementText(placement), [onClose](AdEnd) {
        if (onClose) onClose();
      });
  // Relies on the network not calling back after it returned false; otherwise onClose would run
  // twice.
  if (!showing && onClose) onClose();
  return showing;
}

RewardedAdsService::RewardedAdsService(std::shared_ptr<engine::sdk::AdsNetwork> network)
    : network_(std::move(network)) {}

bool RewardedAdsService::IsAdReady(EAdPlacement placement) const {
  return network_->IsReady(AdKind::Rewarded, PlacementText(placement));
}

void RewardedAdsService::ShowRewardedAds(
    std::function<void(EAdViewResult)> onAdViewAttemptCompleted, EAdPlacement placement) {
  // The callback is copied into the completion, so it stays valid after this method returns.
  const bool showing = network_->Show(AdKind::Rewarded, PlacementText(placement),
                                      [onAdViewAttemptCompleted](AdEnd end) {
                                        if (onAdViewAttemptCompleted)
                                          onAdViewAttemptCompleted(ViewResultOf(end));
                                      });
  if (!showing && onAdViewAttemptCompleted) onAdViewAttemptCompleted(EAdViewResult::Failed);
}

}  // namespace tarnwell::ads
