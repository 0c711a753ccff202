#pragma once

#include <functional>
#include <string>

#include "core/events/game_event.h"
#include "core/utils/routines/coroutine_manager.h"
#include "telemetry/ads/i_ads_service.h"

namespace engine::scene {
class World;
}
namespace tarnwell::analytics {
class AnalyticsTracker;
}

namespace tarnwell::ads {

class InterstitialsModeProvider;

// An ads service without a network that emulates loading times: the rewarded advert is loaded
// 5 s of game time after initialisation and 3 s after each view. The game never makes it.
class EditorAdsService final : public IAdsService {
 public:
  static constexpr float InitialLoadSimultaionSeconds = 5.0f;
  static constexpr float AdsLoadSimultaionSeconds = 3.0f;

  explicit EditorAdsService(engine::scene::World& world) : world_(world) {}
  // The loading emulation ends with the service.
  ~EditorAdsService() override;
  EditorAdsService(const EditorAdsService&) = delete;
  EditorAdsService& operator=(const EditorAdsService&) = delete;

  void Initialize() override;

  events::GameEvent<EAdPlacement>& RewardedShown() override { return rewardedShown_; }
  void ToggleBannerAd(bool isShow) override;
  void ShowInterstitial(EAdPlacement placement,
                        std::function<void()> onAdViewAttemptCompleted = {}) override;
  bool IsRewardedReady(EAdPlacement) override { return isRewardedLoadedEditorEmulation; }
  bool IsInterstitialReady(EAdPlacement placement) override;
  void OnRewardOfferShow(EAdPlacement placement, const std::string& extraData = "") override;
  void ShowRewarded(std::function<void(EAdViewResult)> onAdViewAttemptCompleted,
                    EAdPlacement placement) override;
  void SetBannerActive(bool active) override;
  void SetInterstitialsActive(bool) override {}

  bool IsBannerVisible = false;

 private:
  engine::tasks::Task<> LoadingEmulation(engine::tasks::Routine routine);

  events::GameEvent<EAdPlacement> rewardedShown_;
  analytics::AnalyticsTracker* analytics = nullptr;
  InterstitialsModeProvider* interstitialsModeProvider = nullptr;
  bool isRewardedLoadedEditorEmulation = false;
  bool isBannerActive = true;
  engine::scene::World& world_;
  CoroutineManager::RoutineHandle emulation_ = 0;
};

}  // namespace tarnwell::ads
