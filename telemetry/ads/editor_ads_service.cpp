#include "telemetry/ads/editor_ads_service.h"

#include "core/services/service_locator.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "telemetry/ads/interstitials_mode_provider.h"
#include "telemetry/game_analytics/analytics_tracker.h"

namespace tarnwell::ads {

EditorAdsService::~EditorAdsService() {
  emulation_.Cancel();
}

void EditorAdsService::Initialize() {
  analytics = core::ServiceLocator::Get<analytics::AnalyticsTracker>();
  interstitialsModeProvider = core::ServiceLocator::Get<InterstitialsModeProvider>();
  LoadingEmulation(emulation_.Token()).Forget();
  if (isBannerActive) IsBannerVisible = true;
}

// Only this service's members are touched, and only until it is destroyed: the cancelled token
// ends the routine at its next wait.
engine::tasks::Task<> EditorAdsService::LoadingEmulation(engine::tasks::CancellationToken token) {
  auto first = engine::tasks::Delay(InitialLoadSimultaionSeconds, token);
  co_await first;
  isRewardedLoadedEditorEmulation = true;
  for (;;) {
    while (isRewardedLoadedEditorEmulation) {
      auto next = engine::tasks::NextFrame(token);
      co_await next;
    }
    auto reload = engine::tasks::Delay(AdsLoadSimultaionSeconds, token);
    co_await reload;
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

bool EditorAdsService::IsInterstitialReady(EAdPlacement placement) {
  return interstitialsModeProvider && interstitialsModeProvider->IsPlacementActive(placement);
}

void EditorAdsService::ShowRewarded(std::function<void(EAdViewResult)> onAdViewAttemptCompleted,
                                    EAdPlacement placement) {
  if (!isRewardedLoadedEditorEmulation) {
    if (onAdViewAttemptCompleted) onAdViewAttemptCompleted(EAdViewResult::Failed);
    return;
  }
  isRewardedLoadedEditorEmulation = false;
  if (onAdViewAttemptCompleted) onAdViewAttemptCompleted(EAdViewResult::Viewed);
  rewardedShown_.Invoke(placement);
}

void EditorAdsService::OnRewardOfferShow(EAdPlacement placement, const std::string& extraData) {
  (void)placement;
  (void)extraData;
}

}  // namespace tarnwell::ads
