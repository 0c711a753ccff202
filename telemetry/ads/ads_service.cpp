/*
 * Runs interstitial and rewarded adverts, pausing the game's audio at the start and resuming it
 * when the advert ends or a timeout passes. Both show methods call StartAds, hand over to an
 * adapter and reach StopAds from the completion. Completions may arrive after the service is
 * destroyed, so they check a weak pointer to alive_ before touching it. Initialize must run before
 * an interstitial can be reported ready, because it fetches the mode provider.
 */
#include "telemetry/ads/ads_service.h"

#include "core/services/service_locator.h"
#include "engine/scene/log.h"
#include "engine/sdk/ads_network.h"
#include "presentation/audio/sound_controller.h"
#include "telemetry/ads/interstitials_mode_provider.h"
#include "telemetry/game_analytics/analytics_tracker.h"

namespace tarnwell::ads {

AdsService::AdsService(engine::scene::World& world)
    : AdsService(world, std::make_shared<engine::sdk::NoAdsNetwork>()) {}

AdsService::AdsService(engine::scene::World& world,
                       std::shared_ptr<engine::sdk::AdsNetwork> network)
    : world_(world), interstitial(network), rewarded(network) {}

AdsService::~AdsService() {
  KillTimeout();
}

void AdsService::Initialize() {
  analytics = core::ServiceLocator::Get<analytics::AnalyticsTracker>();
  interstitialsMode = core::ServiceLocator::Get<InterstitialsModeProvider>();
  sound::SoundController* controller = nullptr;
  core::ServiceLocator::TryGet(controller);
  sounds = engine::scene::Ref<sound::SoundController>(controller);
  ToggleBannerAd(true);
}

void AdsService::ToggleBannerAd(bool isShow) {
  if (!isBannerActive) return;
  engine::scene::LogError("Ad banner is not implemented");
  IsBannerVisible = isShow;
  BannerVisibilityChanged.Invoke(isShow);
}

// ToggleBannerAd returns early while isBannerActive is false. The flag is therefore raised before
// showing and lowered only after hiding; in the other order, visibility would not change and its
// listeners would not be told.
void AdsService::SetBannerActive(bool active) {
  if (active) {
    isBannerActive = true;
    if (!IsBannerVisible) ToggleBannerAd(true);
    return;
  }
  if (IsBannerVisible) ToggleBannerAd(false);
  isBannerActive = false;
}

// Wraps an action so that it is dropped once the service is gone. This makes capturing the
// service's plain this pointer possible in delayed calls.
std::function<void()> AdsService::WhileAlive(std::function<void()> action) const {
  return [alive = std::weak_ptr<int>(alive_), action = std::move(action)] {
    if (alive.lock()) action();
  };
}

void AdsService::StartAds() {
  if (auto* s = sounds.Get()) s->SetAudioPaused(true);
  // Without this, the timer of an earlier advert could resume the audio in the middle of the new
  // one.
  KillTimeout();
  timeout = CoroutineManager::Delay(world_, AudioTimeoutSeconds, WhileAlive([this] {
                                      // The delay has just fired, so its id is cleared first and
                                      // StopAds has nothing left to kill.
                                      timeout = 0;
                                      StopAds();
                                    }));
}

// Touches only audio and the timer. After a timeout the advert's attempt is still open, and its
// later completion runs the caller's callback as usual.
void AdsService::StopAds() {
  if (auto* s = sounds.Get()) s->SetAudioPaused(false);
  KillTimeout();
}

void AdsService::KillTimeout() {
  if (timeout != 0) CoroutineManager::Kill(timeout);
  timeout = 0;
}

void AdsService::ShowInterstitial(EAdPlacement placement,
                                  std::function<void()> onAdViewAttemptCompleted) {
  // With interstitials switched off, the callback runs at once and the audio is never paused, so
  // the caller's flow goes on.
  if (!isInterstitialActive) {
    if (onAdViewAttemptCompleted) onAdViewAttemptCompleted();
    return;
  }
  StartAds();
  // The attempt ends once, whether the adapter ends it now, later, or not at all.
  auto completed = std::make_shared<bool>(false);
  auto complete = WhileAlive([this, completed, onAdViewAttemptCompleted] {
    if (*completed) return;
    *completed = true;
    if (onAdViewAttemptCompleted) onAdViewAttemptCompleted();
    StopAds();
  });
  const bool showing = interstitial.ShowInterstitial(placement, complete);
  // The interstitial adapter already runs the completion when it is refused, so the flag is
  // normally set by now. The check covers a refusal that came without a callback.
  if (!showing && !*completed) complete();
}

void AdsService::ShowRewarded(std::function<void(EAdViewResult)> onAdViewAttemptCompleted,
                              EAdPlacement placement) {
  StartAds();
  rewarded.ShowRewardedAds(
      [this, alive = std::weak_ptr<int>(alive_), onAdViewAttemptCompleted](EAdViewResult result) {
        // Only the audio step depends on the service being alive. The caller still gets the result
        // afterwards, whereas an interstitial's callback is dropped with the service.
        if (alive.lock()) StopAds();
        if (onAdViewAttemptCompleted) onAdViewAttemptCompleted(result);
      },
      placement);
  rewardedShown_.Invoke(placement);
}

bool AdsService::IsInterstitialReady(EAdPlacement placement) {
  // Before Initialize the provider is null and the answer is false. The network is asked last,
  // only when the switch and the mode both allow the placement.
  return isInterstitialActive && interstitialsMode &&
         interstitialsMode->IsPlacementActive(placement) && interstitial.IsAdReady(placement);
}

bool AdsService::IsRewardedReady(EAdPlacement placement) {
  return rewarded.IsAdReady(placement);
}

void AdsService::OnRewardOfferShow(EAdPlacement placement, const std::string& extraData) {
  if (analytics) analytics->TrackRewardedOffer(PlacementText(placement), extraData);
}

}  // namespace tarnwell::ads
