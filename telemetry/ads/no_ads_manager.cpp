/*
 * Answers an attempt to set the flag with an error log.
 */
#include "telemetry/ads/no_ads_manager.h"

#include "engine/scene/log.h"

namespace tarnwell::ads {

void NoAdsManager::IsNoAdsEnabled(bool) {
  engine::scene::LogError("NoAds is not implemented");
}

}  // namespace tarnwell::ads
