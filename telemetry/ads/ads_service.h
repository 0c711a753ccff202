#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/events/game_event.h"
#include "core/utils/routines/coroutine_manager.h"
#include "engine/scene/object.h"
#include "telemetry/ads/ads_adapters.h"
#include "telemetry/ads/i_ads_service.h"

namespace engine::scene {
class World;
}
namespace engine::sdk {
class AdsNetwork;
}
namespace tarnwell::sound {
class SoundController;
}
namespace tarnwell::analytics {
class AnalyticsTracker;
}

namespace tarnwell::ads {

class InterstitialsModeProvider;

// The ads service over the network adapters. Around every attempt it pauses the game's audio
// and makes sure it comes back: the attempt's end resumes it, and so does a timeout of 20 s of
// game time when no end comes.
class AdsService final : public IAdsService {
 public:
  static constexpr float AudioTimeoutSeconds = 20.0f;

  // Over the game's back-end, which has no network.
  explicit AdsService(engine::scene::World& world);
  AdsService(engine::scene::World& world, std::shared_ptr<engine::sdk::AdsNetwork> network);
  ~AdsService() override;
  AdsService(const AdsService&) = delete;
  AdsService& operator=(const AdsService&) = delete;

  // Takes the tracker, the mode provider and the sound controller, then turns the banner on.
  void Initialize() override;

  events::GameEvent<EAdPlacement>& RewardedShown() override { return rewardedShown_; }
  void ToggleBannerAd(bool isShow) override;
  void ShowInterstitial(EAdPlacement placement,
                        std::function<void()> onAdViewAttemptCompleted = {}) override;
  bool IsRewardedReady(EAdPlacement placement) override;
  bool IsInterstitialReady(EAdPlacement placement) override;
  void OnRewardOfferShow(EAdPlacement placement, const std::string& extraData = "") override;
  void ShowRewarded(std::function<void(EAdViewResult)> onAdViewAttemptCompleted,
                    EAdPlacement placement) override;
  void SetBannerActive(bool active) override;
  void SetInterstitialsActive(bool active) override { isInterstitialActive = active; }
  void ShowDebugger() {}

  events::GameEvent<bool> BannerVisibilityChanged;
  bool IsBannerVisible = false;
  // Whether an audio timeout is pending.
  bool HasPendingTimeout() const { return timeout != 0; }

 private:
  void StartAds();
  void StopAds();
  void KillTimeout();
  // Runs `action` only while this service lives.
  std::function<void()> WhileAlive(std::function<void()> action) const;

  engine::scene::World& world_;
  events::GameEvent<EAdPlacement> rewardedShown_;
  engine::scene::Ref<sound::SoundController> sounds;
  analytics::AnalyticsTracker* analytics = nullptr;
  InterstitialsModeProvider* interstitialsMode = nullptr;
  InterstitialAdsService interstitial;
  RewardedAdsService rewarded;
  CoroutineManager::RoutineHandle timeout = 0;
  bool isBannerActive = true;
  bool isInterstitialActive = true;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tarnwell::ads
