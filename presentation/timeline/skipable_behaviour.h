#pragma once

#include "engine/scene/object.h"
#include "engine/timeline/playable_graph.h"
#include "presentation/timeline/skip_track_dispatcher.h"

namespace engine::timeline {
class TimelinePlayer;
}

namespace tarnwell::timeline {

namespace tl = engine::timeline;

// The base of every world-changing clip's behaviour: it registers with the dispatcher when its
// asset is initialised, runs its frame hooks, and finishes when play leaves the clip past its end
// (after the player resumes, when it was paused there) or when the player is moved back before it.
class SkipableBehaviour : public tl::PlayableBehaviour, public ISkipable {
 public:
  // There is no editor: the game always runs.
  static bool IsRuntime() { return true; }

  engine::scene::Ref<tl::TimelinePlayer> Director;

  const tl::TimelineClip* Clip() const override { return clip_; }
  bool IsValid() const override;
  bool TrySkipForward(double toTime) override;
  engine::scene::Ref<tl::TimelinePlayer> Player() const override { return Director; }
  tl::Playable Handle() const override { return self_; }

  // Called by the concrete clip assets' Initialize.
  void InitializeTimileneClip(const tl::TimelineClip* timelineClip);
  void OnDispose();

  void OnPlayableCreate(tl::Playable playable) override;
  void OnBehaviourPlay(tl::Playable playable, const tl::FrameData& info) override;
  void ProcessFrame(tl::PlayableView playable, const tl::FrameData& info) override;
  void OnBehaviourPause(tl::Playable playable, const tl::FrameData& info) override;
  void OnPlayableDestroy(tl::Playable playable) override;

 protected:
  virtual void OnFinish();
  virtual void OnSkip() {}
  virtual void ProcessFirstFrame(tl::Playable, const tl::FrameData&,
                                 const engine::scene::Ref<engine::scene::Object>&) {}
  virtual void ProcessEveryFrame(tl::Playable, const tl::FrameData&,
                                 const engine::scene::Ref<engine::scene::Object>&) {}
  virtual void ProcessLastFrame(tl::Playable, const tl::FrameData&) {}

 private:
  void Finish();
  void FinishOnDirectorResume();
  void Unsubscribe();

  SkipTrackDispatcher* _skipDispatcher = nullptr;
  bool _isInitialized = false;
  const tl::TimelineClip* clip_ = nullptr;
  tl::Playable self_;
  int resumeListener_ = 0;
};

}  // namespace tarnwell::timeline
