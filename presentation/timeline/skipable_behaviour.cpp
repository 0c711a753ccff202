/*
 * Drives the life of a world-changing clip from playable callbacks and from the dispatcher's
 * skips. The first processed frame opens it, and a pause at or past the end, or before the start,
 * closes it. If the player itself stands still at the end, closing waits for its played event
 * through a single listener.
 */
#include "presentation/timeline/skipable_behaviour.h"

#include <stdexcept>

#include "core/services/service_locator.h"
#include "engine/scene/world.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/timeline/timeline_player.h"

namespace tarnwell::timeline {

bool SkipableBehaviour::IsValid() const {
  return Director && clip_;
}

void SkipableBehaviour::InitializeTimileneClip(const tl::TimelineClip* timelineClip) {
  clip_ = timelineClip;
  if (!IsRuntime()) return;
  // Registering reads the clip's end for sorting and stores the playable, so both clip_ and self_
  // have to be set by now.
  if (core::ServiceLocator::TryGet(_skipDispatcher)) _skipDispatcher->Register(*this);
}

void SkipableBehaviour::OnPlayableCreate(tl::Playable playable) {
  self_ = playable;
  Director = engine::scene::RefCast<tl::TimelinePlayer>(playable.GetGraph().GetResolver());
}

void SkipableBehaviour::OnBehaviourPlay(tl::Playable, const tl::FrameData&) {
  if (!clip_) throw std::runtime_error("Timeline clip not initialized.");
}

void SkipableBehaviour::ProcessFrame(tl::PlayableView, const tl::FrameData& info) {
  // The handle kept since creation: none is made per frame.
  if (!_isInitialized) {
    _isInitialized = true;
    ProcessFirstFrame(self_, info, info.output);
  }
  ProcessEveryFrame(self_, info, info.output);
}

void SkipableBehaviour::OnBehaviourPause(tl::Playable playable, const tl::FrameData& info) {
  if (!Director) {
    Finish();
    return;
  }
  const double t = Director->Time();
  // For a clip from 2 to 5, a pause at 3 changes nothing, one at 5 or later takes this branch, and
  // one at 1 finishes below.
  if (clip_ && t >= clip_->End()) {
    if (_isInitialized) ProcessLastFrame(playable, info);
    // The last-frame hook may have destroyed the player.
    if (!Director) return;
    if (Director->State() == tl::PlayState::Playing) {
      Finish();
    } else if (IsRuntime()) {
      // A repeated pause at the end would otherwise leave two listeners, with only the newer one
      // removable.
      Unsubscribe();
      resumeListener_ =
          Director->played.AddListener([this](tl::TimelinePlayer&) { FinishOnDirectorResume(); });
    } else {
      Finish();
    }
    return;
  }
  if (clip_ && t < clip_->start) Finish();
}

void SkipableBehaviour::OnPlayableDestroy(tl::Playable) {
  // The behaviour goes with its graph; a deferred finish cannot outlive it.
  Unsubscribe();
}

void SkipableBehaviour::Finish() {
  OnFinish();
  _isInitialized = false;
}

void SkipableBehaviour::FinishOnDirectorResume() {
  Unsubscribe();
  OnFinish();
  _isInitialized = false;
}

void SkipableBehaviour::OnFinish() {
  // An override that does not call this base version leaves a pending resume listener attached.
  Unsubscribe();
}

void SkipableBehaviour::OnDispose() {
  OnFinish();
  _isInitialized = false;
}

void SkipableBehaviour::Unsubscribe() {
  if (resumeListener_ && Director) Director->played.RemoveListener(resumeListener_);
  resumeListener_ = 0;
}

bool SkipableBehaviour::TrySkipForward(double toTime) {
  if (!IsValid()) return false;
  const double t = Director->Time();
  const double end = clip_->End();
  // Play is already more than a frame past the end, so there is nothing left to do; true lets the
  // dispatcher drop the clip.
  if (t > end + Director->GetWorld().GetTime().UnscaledDeltaTime()) return true;
  if (toTime < end) return false;
  // For a clip from 4 to 6 and a skip to 8, time 3 calls OnSkip because the clip never began,
  // while time 5 calls OnFinish. A skip to 5 has already returned false above.
  if (t <= clip_->start) {
    OnSkip();
  } else {
    OnFinish();
  }
  return true;
}

}  // namespace tarnwell::timeline
