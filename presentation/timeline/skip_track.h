#pragma once

#include "engine/timeline/playable_graph.h"
#include "presentation/timeline/skip_track_dispatcher.h"
#include "presentation/timeline/timeline_bases.h"

namespace tarnwell::timeline {

// A skip window: while the timeline plays through it, it offers itself to the dispatcher.
class SkipTrackBehaviour final : public tl::PlayableBehaviour {
 public:
  static bool IsRuntime() { return true; }

  const tl::TimelineClip* Clip = nullptr;

  bool IsValid() const;
  // Valid, and start <= player time <= end + the last frame's delta time.
  bool IsActive() const;
  double End() const;
  const engine::scene::Ref<tl::TimelinePlayer>& Director() const { return _director; }
  tl::Playable Handle() const { return self_; }
  void InitializeTimileneClip(const tl::TimelineClip* timelineClip) { Clip = timelineClip; }
  // Evaluates, jumps to the window's end (or the duration), evaluates there when it is the end,
  // and resumes a paused player.
  void Skip();

  void OnPlayableCreate(tl::Playable playable) override;
  void OnBehaviourPlay(tl::Playable playable, const tl::FrameData& info) override;
  void ProcessFrame(tl::PlayableView playable, const tl::FrameData& info) override;
  void OnBehaviourPause(tl::Playable playable, const tl::FrameData& info) override;

 private:
  engine::scene::Ref<tl::TimelinePlayer> _director;
  SkipTrackDispatcher* _dispatcher = nullptr;
  float _lastDeltaTime = 0.0f;
  tl::Playable self_;
};

class SkipTrackAsset final : public TimelineClipAsset<SkipTrackBehaviour> {
 protected:
  void Initialize(SkipTrackBehaviour& behaviour) override { behaviour.Clip = GetTimelineClip(); }
};

class SkipControlTrack final : public TimelineTrackAsset {};

}  // namespace tarnwell::timeline
