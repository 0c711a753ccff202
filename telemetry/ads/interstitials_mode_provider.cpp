/*
 * Takes the interstitials mode from the remote settings and answers for each placement whether
 * that mode leaves it on.
 */
#include "telemetry/ads/interstitials_mode_provider.h"

namespace tarnwell::ads {

void InterstitialsModeProvider::Initialize() {
  remoteAdsConfigProvider = core::ServiceLocator::Get<RemoteAdsConfigProvider>();
  RemoteAdsConfig config;
  // Without a provider or usable settings, Mode keeps the value it had.
  if (remoteAdsConfigProvider && remoteAdsConfigProvider->TryPullRemoteData(config)) {
    Mode = config.InterstitialsMode;
  }
}

bool InterstitialsModeProvider::IsPlacementActive(EAdPlacement placement) const {
  switch (Mode) {
    case EInterstitialsMode::ByTime:
      return placement != EAdPlacement::InterstitialQuestDone &&
             placement != EAdPlacement::InterstitialQuestFailed &&
             placement != EAdPlacement::InterstitialPlayerDied;
    case EInterstitialsMode::Default:
      return placement != EAdPlacement::InterstitialByTime;
  }
  // A mode outside the enum, such as 7, matches no case and leaves every placement on.
  return true;
}

}  // namespace tarnwell::ads
