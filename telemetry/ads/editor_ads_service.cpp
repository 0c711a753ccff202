/*
 * Stands in for an ad network with one flag that says whether a rewarded advert is loaded. The
 * routine started in Initialize raises the flag after a load wait, ShowRewarded lowers it, and the
 * routine notices that on a later frame and begins the next load. Interstitials complete at once
 * with nothing shown, and the banner is just a boolean.
 */
#include "telemetry/ads/editor_ads_service.h"

#include "core/services/service_locator.h"
#include "telemetry/ads/interstitials_mode_provider.h"
#include "telemetry/game_analytics/analytics_tracker.h"

namespace tarnwell::ads {

EditorAdsService::~EditorAdsService() {
  // The routine works on `this`, so it must not outlive the service. Handle 0 means no routine was
  // started.
  if (emulation_ != 0) CoroutineManager::Kill(emulation_);
}

void EditorAdsService::Initialize() {
  analytics = core::ServiceLocator::Get<analytics::AnalyticsTracker>();
  interstitialsModeProvider = core::ServiceLocator::Get<InterstitialsModeProvider>();
  emulation_ = CoroutineManager::Start(
      world_, [this](engine::tasks::Routine routine) { return LoadingEmulation(routine); });
  if (isBannerActive) IsBannerVisible = true;
}

// The service's members are touched only between waits; once the service has gone its routine
// is stopped, which ends it at its next wait.
engine::tasks::Task<> EditorAdsService::LoadingEmulation(engine::tasks::Routine routine) {
  co_await routine.Seconds(InitialLoadSimultaionSeconds);
  isRewardedLoadedEditorEmulation = true;
  // A view at 10 s of game time is noticed within about a frame, and the next advert is ready at
  // about 13 s.
  for (;;) {
    while (isRewardedLoadedEditorEmulation) co_await routine.NextFrame();
    co_await routine.Seconds(AdsLoadSimultaionSeconds);
    isRewardedLoadedEditorEmulation = true;
  }
}

void EditorAdsService::ToggleBannerAd(bool isShow) {
  if (isBannerActive) IsBannerVisible = isShow;
}

void EditorAdsService::SetBannerActive(bool active) {
  isBannerActive = active;
  if (active && !IsBannerVisible) IsBannerVisible = true;
}

void EditorAdsService::ShowInterstitial(EAdPlacement,
                                        std::function<void()> onAdViewAttemptCompleted) {
  if (onAdViewAttemptCompleted) onAdViewAttemptCompleted();
}

// Without a mode provider, as before Initialize, no placement is ready.
bool EditorAdsService::IsInterstitialReady(EAdPlacement placement) {
  return interstitialsModeProvider && interstitialsModeProvider->IsPlacementActive(placement);
}

void EditorAdsService::ShowRewarded(std::function<void(EAdViewResult)> onAdViewAttemptCompleted,
                                    EAdPlacement placement) {
  if (!isRewardedLoadedEditorEmulation) {
    if (onAdViewAttemptCompleted) onAdViewAttemptCompleted(EAdViewResult::Failed);
    return;
  }
  // Lowered before the callback runs, so a callback that asks for another advert straight away
  // gets Failed, not a second view.
  isRewardedLoadedEditorEmulation = false;
  if (onAdViewAttemptCompleted) onAdViewAttemptCompleted(EAdViewResult::Viewed);
  rewardedShown_.Invoke(placement);
}

void EditorAdsService::OnRewardOfferShow(EAdPlacement placement, const std::string& extraData) {
  if (analytics) analytics->TrackRewardedOffer(PlacementText(placement), extraData);
}

}  // namespace tarnwell::ads
