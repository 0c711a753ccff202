/*
 * Runs one skip window on a timeline. Creation takes the player from the graph and looks up the
 * dispatcher, play registers the window there, and a pause past its end withdraws it. The last
 * frame's delta time is kept as slack for both time tests.
 */
#include "presentation/timeline/skip_track.h"

#include <algorithm>

#include "core/services/service_locator.h"
#include "engine/timeline/timeline_player.h"

namespace tarnwell::timeline {

bool SkipTrackBehaviour::IsValid() const {
  return static_cast<bool>(_director);
}

double SkipTrackBehaviour::End() const {
  return Clip ? Clip->End() : 0.0;
}

bool SkipTrackBehaviour::IsActive() const {
  if (!IsValid() || !Clip) return false;
  const double t = _director->Time();
  // With an end of 5.0 and a delta of 0.02, a time of 5.01 still counts as inside.
  return Clip->start <= t && t <= End() + _lastDeltaTime;
}

void SkipTrackBehaviour::OnPlayableCreate(tl::Playable playable) {
  self_ = playable;
  _director = engine::scene::RefCast<tl::TimelinePlayer>(playable.GetGraph().GetResolver());
  if (IsRuntime()) core::ServiceLocator::TryGet(_dispatcher);
}

void SkipTrackBehaviour::OnBehaviourPlay(tl::Playable, const tl::FrameData&) {
  if (_dispatcher) _dispatcher->RegisterSkipTrack(this);
}

void SkipTrackBehaviour::ProcessFrame(tl::PlayableView, const tl::FrameData& info) {
  _lastDeltaTime = static_cast<float>(info.deltaTime);
}

void SkipTrackBehaviour::OnBehaviourPause(tl::Playable, const tl::FrameData& info) {
  _lastDeltaTime = static_cast<float>(info.deltaTime);
  // A pause inside the window keeps it current.
  if (_director && _director->Time() <= End() + _lastDeltaTime) return;
  if (_dispatcher) _dispatcher->UnregisterSkipTrack(this);
}

void SkipTrackBehaviour::Skip() {
  if (!IsActive()) return;
  // Evaluating can run clip code that takes this behaviour's graph down, so the player and the end
  // are held in locals from here on.
  const auto director = _director;
  const double end = End();
  director->Evaluate();
  if (!director) return;
  const double duration = director->Duration();
  // An end of 12 on a duration of 10 lands on 10 and evaluates there; an end of 6 only sets the
  // time.
  director->SetTime(std::min(end, duration));
  if (end >= duration) director->Evaluate();
  if (director && director->State() == tl::PlayState::Paused) director->Play();
}

}  // namespace tarnwell::timeline
