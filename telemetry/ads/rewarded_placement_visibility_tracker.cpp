/*
 * Polls how opaque an image is and tells the ads service when it turns from unseen to seen. Awake
 * finds the service and the canvas group, OnEnable starts CheckLoop with a token from a new
 * source, and OnDisable or OnDestroy cancels it. The loop waits first and then runs Check, which
 * compares the new state with the previous one in isVisible.
 */
#include "telemetry/ads/rewarded_placement_visibility_tracker.h"

#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "telemetry/ads/i_ads_service.h"

namespace tarnwell::ads {

using engine::scene::Ref;

// The canvas group, the service, the cancellation source and ready_ stay at their defaults, for
// the copy's own Awake and OnEnable to fill.
RewardedPlacementVisibilityTracker::RewardedPlacementVisibilityTracker(
    const RewardedPlacementVisibilityTracker& other)
    : Behaviour(other),
      _placement(other._placement),
      _imageChecker(other._imageChecker),
      _extraData(other._extraData) {}

void RewardedPlacementVisibilityTracker::DeclareFields(
    engine::serial::Fields<RewardedPlacementVisibilityTracker>& f) {
  f.Add("_placement", &RewardedPlacementVisibilityTracker::_placement)
      .Add("_imageChecker", &RewardedPlacementVisibilityTracker::_imageChecker);
}

void RewardedPlacementVisibilityTracker::Awake() {
  _adsService = missing_.Service<IAdsService>(*this, "IAdsService");
  if (missing_.Require(static_cast<bool>(_imageChecker), *this, "_imageChecker")) {
    _parentCanvas =
        _imageChecker->GetGameObject().GetComponentInParent<engine::ui::CanvasGroup>(true);
  }
  ready_ = _adsService && _imageChecker;
}

void RewardedPlacementVisibilityTracker::OnEnable() {
  if (!ready_) return;
  // Replaces the source that the last OnDisable cancelled, so the new loop gets a token of its
  // own.
  _cts = engine::tasks::CancellationSource();
  CheckLoop(Ref<RewardedPlacementVisibilityTracker>(this), _cts.Token()).Forget();
}

void RewardedPlacementVisibilityTracker::OnDisable() {
  _cts.Cancel();
}

void RewardedPlacementVisibilityTracker::OnDestroy() {
  _cts.Cancel();
}

// A cancelled wait ends the loop as cancelled, which is never reported.
engine::tasks::Task<> RewardedPlacementVisibilityTracker::CheckLoop(
    Ref<RewardedPlacementVisibilityTracker> self, engine::tasks::CancellationToken token) {
  while (!token.IsCancellationRequested()) {
    auto wait = engine::tasks::Delay(CheckTimeSpan, token);
    co_await wait;
    // The component may be destroyed during the wait, so it is looked up again afterwards instead
    // of being held across it.
    RewardedPlacementVisibilityTracker* tracker = self.Get();
    if (!tracker) co_return;
    tracker->Check();
  }
}

void RewardedPlacementVisibilityTracker::Check() {
  const engine::ui::Image* image = _imageChecker.Get();
  if (!image) return;
  float alpha = image->GetColor().a;
  // An image at 0.95 under a group at 0.9 gives 0.855, which is below the threshold and counts as
  // unseen.
  if (const engine::ui::CanvasGroup* group = _parentCanvas.Get()) alpha *= group->Alpha();
  const bool wasVisible = isVisible;
  isVisible = alpha > AlphaVisibilityThreshold;
  if (!wasVisible && isVisible) _adsService->OnRewardOfferShow(_placement, _extraData);
}

}  // namespace tarnwell::ads
