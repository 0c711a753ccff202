#pragma once

namespace tarnwell::ads {

// The no-ads purchase flag; there is no such purchase, so it is always off.
class NoAdsManager {
 public:
  bool IsNoAdsEnabled() const { return false; }
  // Logs "NoAds is not implemented" and changes nothing.
  void IsNoAdsEnabled(bool value);
};

}  // namespace tarnwell::ads
