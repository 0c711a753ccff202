#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/player_loop.h"
#include "engine/sdk/ads_network.h"

namespace engine::scene {
class World;
}

namespace engine::sdk {

// A network for tests: its owner says which placements are ready and how adverts end. A shown
// advert stands for a full-screen placeholder that runs for its seconds of real time, stepped
// each frame, then reports its scripted end. Every call is recorded.
class SimulatedAdsNetwork final : public AdsNetwork {
 public:
  // What a shown advert reports at its end; Never keeps it showing.
  enum class Outcome { Viewed, Skipped, Failed, Never };
  struct Call {
    enum class Op { IsReady, Show } op;
    AdKind kind;
    std::string placement;
    bool answer;
    bool operator==(const Call&) const = default;
  };
  struct Showing {
    AdKind kind;
    std::string placement;
    float secondsLeft;
  };

  void SetReady(AdKind kind, const std::string& placement, bool ready);
  // How the next adverts end (Viewed at first; an interstitial reports Closed unless Never).
  void SetOutcome(Outcome outcome) { outcome_ = outcome; }
  void SetShowSeconds(float seconds) { showSeconds_ = seconds; }

  bool IsReady(AdKind kind, const std::string& placement) const override;
  // Refused at once when the placement is not ready or another advert is showing. A shown
  // advert uses up the placement's readiness.
  bool Show(AdKind kind, const std::string& placement, EndCallback onEnd) override;

  // Advances the showing advert by real seconds; at its end it reports and is gone.
  void Step(float unscaledSeconds);
  // Steps with the world's unscaled frame time while the registration lives.
  [[nodiscard]] scene::PhaseRegistration AttachTo(scene::World& world);

  const std::optional<Showing>& CurrentShowing() const { return showing_; }
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  std::map<std::pair<AdKind, std::string>, bool> ready_;
  Outcome outcome_ = Outcome::Viewed;
  float showSeconds_ = 5.0f;
  std::optional<Showing> showing_;
  EndCallback onEnd_;
  mutable std::vector<Call> calls_;
};

}  // namespace engine::sdk
