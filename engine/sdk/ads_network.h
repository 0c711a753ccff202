#pragma once

#include <functional>
#include <string>

namespace engine::sdk {

// The two kinds of full-screen advert.
enum class AdKind { Interstitial, Rewarded };

// How a shown advert ended: an interstitial is Closed; a rewarded one Viewed, Skipped or Failed.
enum class AdEnd { Closed, Viewed, Skipped, Failed };

// Where adverts come from. Main thread only.
class AdsNetwork {
 public:
  using EndCallback = std::function<void(AdEnd)>;
  virtual ~AdsNetwork() = default;

  virtual bool IsReady(AdKind kind, const std::string& placement) const = 0;
  // True when an advert is now showing; `onEnd` then runs once, when it ends. False when
  // nothing could be shown; `onEnd` is then never called.
  virtual bool Show(AdKind kind, const std::string& placement, EndCallback onEnd) = 0;
};

// The game's back-end: no advertising network. Never ready, shows nothing.
class NoAdsNetwork final : public AdsNetwork {
 public:
  bool IsReady(AdKind, const std::string&) const override { return false; }
  bool Show(AdKind, const std::string&, EndCallback) override { return false; }
};

}  // namespace engine::sdk
