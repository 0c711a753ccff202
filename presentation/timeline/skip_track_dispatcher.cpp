/*
 * Keeps the skippable clips sorted by end time together with the one window that can be skipped
 * now. A skip first brings the clips of that window's player to their end state, then lets the
 * window move the player. Both are held as playables and resolved to behaviours at each use, since
 * a graph can go at any point in between.
 */
#include "presentation/timeline/skip_track_dispatcher.h"

#include <algorithm>

#include "engine/timeline/timeline_asset.h"
#include "engine/timeline/timeline_player.h"
#include "presentation/timeline/skip_track.h"

namespace tarnwell::timeline {

ISkipable* SkipTrackDispatcher::Of(const engine::timeline::Playable& p) {
  return p.GetBehaviour<ISkipable>();
}

void SkipTrackDispatcher::Register(ISkipable& skipable) {
  const double end = skipable.Clip() ? skipable.Clip()->End() : 0.0;
  // With ends 2, 4 and 6 listed, a new end of 4 lands before the 6, the first entry that ends
  // later.
  auto at = std::upper_bound(_skipables.begin(), _skipables.end(), end,
                             [](double e, const engine::timeline::Playable& p) {
                               const ISkipable* s = Of(p);
                               return s && s->Clip() && e < s->Clip()->End();
                             });
  _skipables.insert(at, skipable.Handle());
}

SkipTrackBehaviour* SkipTrackDispatcher::Current() const {
  // A window whose graph is gone is no window.
  return _currentSkipableTrack.GetBehaviour<SkipTrackBehaviour>();
}

void SkipTrackDispatcher::RegisterSkipTrack(SkipTrackBehaviour* skipableTrack) {
  if (!skipableTrack) return;
  SkipTrackBehaviour* current = Current();
  // The window reaching furthest wins: while one ending at 8 is current, one ending at 6 or 8 is
  // ignored and one ending at 10 takes over.
  if (current && current->IsValid() && skipableTrack->End() <= current->End()) return;
  _currentSkipableTrack = skipableTrack->Handle();
}

void SkipTrackDispatcher::UnregisterSkipTrack(SkipTrackBehaviour* skipTrackBehaviour) {
  // Only the current window can clear the slot, so a late pause of a replaced window leaves its
  // successor in place.
  if (skipTrackBehaviour && Current() == skipTrackBehaviour) _currentSkipableTrack = {};
}

bool SkipTrackDispatcher::CanSkip() const {
  SkipTrackBehaviour* current = Current();
  return current && current->IsActive();
}

void SkipTrackDispatcher::Skip() {
  SkipTrackBehaviour* window = Current();
  if (!window) return;
  // Clip hooks run during processing and may end the window's graph, so the handle is kept and
  // resolved again before the jump.
  const engine::timeline::Playable keep = _currentSkipableTrack;
  ProcessSkipables(window->End(), window->Director().Get());
  // Cleared before the jump, so that a window registering while the player evaluates is not wiped
  // afterwards.
  _currentSkipableTrack = {};
  if (SkipTrackBehaviour* w = keep.GetBehaviour<SkipTrackBehaviour>()) w->Skip();
}

void SkipTrackDispatcher::ProcessSkipables(double toTime,
                                           const engine::timeline::TimelinePlayer* player) {
  std::erase_if(_skipables, [](const engine::timeline::Playable& p) {
    const ISkipable* s = Of(p);
    return !s || !s->IsValid();
  });
  // Only the skipped player's clips: another timeline's clip ends are times of another timeline.
  const auto list = _skipables;
  // Walks a copy, because a hook that registers a clip would otherwise invalidate the iteration.
  for (const auto& p : list) {
    ISkipable* s = Of(p);
    if (!s || s->Player().Get() != player) continue;
    if (s->TrySkipForward(toTime)) _processedSkipables.push_back(p);
  }
  // Clips that answered false stay listed for a later skip.
  for (const auto& done : _processedSkipables) {
    auto it = std::find(_skipables.begin(), _skipables.end(), done);
    if (it != _skipables.end()) _skipables.erase(it);
  }
  lastProcessedCount_ = static_cast<int>(_processedSkipables.size());
  _processedSkipables.clear();
}

}  // namespace tarnwell::timeline
