/*
 * Show turns a ready placement into the single advert in showing_, Step counts it down and reports
 * its end, and AttachTo drives Step from a world's Update phase.
 */
#include "engine/sdk/ads_simulated_network.h"

#include "engine/scene/world.h"

namespace engine::sdk {

void SimulatedAdsNetwork::SetReady(AdKind kind, const std::string& placement, bool ready) {
  ready_[{kind, placement}] = ready;
}

bool SimulatedAdsNetwork::IsReady(AdKind kind, const std::string& placement) const {
  const auto it = ready_.find({kind, placement});
  const bool ready = it != ready_.end() && it->second;
  calls_.push_back({Call::Op::IsReady, kind, placement, ready});
  return ready;
}

bool SimulatedAdsNetwork::Show(AdKind kind, const std::string& placement, EndCallback onEnd) {
  const auto it = ready_.find({kind, placement});
  const bool shown = !showing_ && it != ready_.end() && it->second;
  calls_.push_back({Call::Op::Show, kind, placement, shown});
  if (!shown) return false;
  it->second = false;
  showing_ = Showing{kind, placement, showSeconds_};
  onEnd_ = std::move(onEnd);
  return true;
}

void SimulatedAdsNetwork::Step(float unscaledSeconds) {
  // Under Never the countdown stands still, so setting another outcome later resumes it with the
  // seconds that were left.
  if (!showing_ || outcome_ == Outcome::Never) return;
  // With 5 seconds to run, steps of 2 leave 3, 1 and -1, so the third one ends the advert.
  showing_->secondsLeft -= unscaledSeconds;
  if (showing_->secondsLeft > 0.0f) return;
  AdEnd end = AdEnd::Closed;
  if (showing_->kind == AdKind::Rewarded) {
    end = outcome_ == Outcome::Skipped  ? AdEnd::Skipped
          : outcome_ == Outcome::Failed ? AdEnd::Failed
                                        : AdEnd::Viewed;
  }
  // Must be empty before the callback runs, since Show refuses while showing_ holds an advert.
  showing_.reset();
  // The callback may show the next advert.
  EndCallback onEnd = std::move(onEnd_);
  onEnd_ = nullptr;
  if (onEnd) onEnd(end);
}

scene::PhaseRegistration SimulatedAdsNetwork::AttachTo(scene::World& world) {
  return world.Loop().Add(scene::Phase::Update, "simulated adverts",
                          [this, &world] { Step(world.GetTime().UnscaledDeltaTime()); });
}

}  // namespace engine::sdk
