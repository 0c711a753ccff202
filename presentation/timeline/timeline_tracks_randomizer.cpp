/*
 * Varies a timeline by leaving one of several same-named root tracks unmuted. Enabling collects
 * the tracks and listens to the player; each start of play launches a watch loop that a stop or
 * pause cancels. Near the end of the timeline the loop calls Randomize, which picks a track and,
 * if that changes any mute flag, rebuilds the graph and plays from the start.
 */
#include "presentation/timeline/timeline_tracks_randomizer.h"

#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "engine/timeline/timeline_player.h"
#include "presentation/timeline/blend_director.h"

namespace tarnwell::timeline {

namespace tl = engine::timeline;

// Only the base and the track name are copied. The player, tracks, listeners and cancellation
// source belong to one instance, and OnEnable and the play handler set them up anew.
TimelineTracksRandomizer::TimelineTracksRandomizer(const TimelineTracksRandomizer& other)
    : Behaviour(other), _trackName(other._trackName) {}

void TimelineTracksRandomizer::DeclareFields(engine::serial::Fields<TimelineTracksRandomizer>& f) {
  f.Add("_trackName", &TimelineTracksRandomizer::_trackName);
}

std::vector<tl::TrackAsset*> TimelineTracksRandomizer::CollectRootTracks(
    const tl::TimelinePlayer& player, const std::string& name) {
  std::vector<tl::TrackAsset*> tracks;
  if (!player.Asset()) return tracks;
  for (const auto& t : player.Asset()->GetRootTracks()) {
    // Only root tracks are compared, so a track of that name nested in a group is not collected.
    if (t->name == name) tracks.push_back(t.get());
  }
  return tracks;
}

void TimelineTracksRandomizer::OnEnable() {
  _director = GetComponent<tl::TimelinePlayer>();
  _blendDirector = GetComponent<BlendDirector>();
  _randomizedTracks.clear();
  if (!_director) return;
  _randomizedTracks = CollectRootTracks(*_director, _trackName);
  listeners_[0] =
      _director->played.AddListener([this](tl::TimelinePlayer&) { HandleDirectorPlayStart(); });
  listeners_[1] =
      _director->stopped.AddListener([this](tl::TimelinePlayer&) { HandleDirectorStop(); });
  listeners_[2] =
      _director->paused.AddListener([this](tl::TimelinePlayer&) { HandleDirectorPause(); });
}

void TimelineTracksRandomizer::OnDisable() {
  // A running loop is not cancelled by this; it ends once the component is gone.
  if (!_director) return;
  _director->played.RemoveListener(listeners_[0]);
  _director->stopped.RemoveListener(listeners_[1]);
  _director->paused.RemoveListener(listeners_[2]);
}

void TimelineTracksRandomizer::HandleDirectorPlayStart() {
  _playCts = std::make_unique<engine::tasks::CancellationSource>();
  // The loop gets a reference instead of this, so it can notice that the component has been
  // destroyed.
  Watch(engine::scene::Ref<TimelineTracksRandomizer>(this), _playCts->Token()).Forget();
}

void TimelineTracksRandomizer::HandleDirectorStop() {
  if (_playCts) _playCts->Cancel();
}

void TimelineTracksRandomizer::HandleDirectorPause() {
  if (_playCts) _playCts->Cancel();
}

engine::tasks::Task<> TimelineTracksRandomizer::Watch(
    engine::scene::Ref<TimelineTracksRandomizer> self, engine::tasks::CancellationToken token) {
  for (;;) {
    if (token.IsCancellationRequested() || !self) co_return;
    co_await engine::tasks::NextFrame();
    // The component or its player may have gone during the wait, so both are tested again before
    // use.
    if (!self || !self->_director) co_return;
    const tl::TimelinePlayer& player = *self->_director;
    // Acts one frame early, before the player reaches its end: with a duration of 10, a time of
    // 9.99 and a delta of 0.02, 10 <= 10.01 holds.
    if (player.Duration() <= player.Time() + self->GetWorld().GetTime().DeltaTime()) {
      self->Randomize();
    }
  }
}

void TimelineTracksRandomizer::Randomize() {
  const int count = static_cast<int>(_randomizedTracks.size());
  // With no tracks the random range would be empty, so it is not drawn from; the loop below then
  // has nothing to change.
  const int chosen = count == 0 ? 0 : GetWorld().GetRandom().Range(0, count);
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    tl::TrackAsset& track = *_randomizedTracks[static_cast<std::size_t>(i)];
    const bool wasMuted = track.muted;
    // With three tracks and 1 chosen, tracks 0 and 2 are muted and track 1 is heard.
    track.muted = i != chosen;
    changed = changed || wasMuted != track.muted;
  }
  // Picking the track that already plays changes no flag, so there is no rebuild and no jump back
  // to the start.
  if (!changed || !_director) return;
  // Mute flags take effect through a new graph; a blend director beside the player does the
  // rebuilding when there is one.
  if (_blendDirector) {
    _blendDirector->Rebuild();
  } else {
    _director->RebuildGraph();
  }
  _director->SetTime(0.0);
  _director->Play();
}

}  // namespace tarnwell::timeline
