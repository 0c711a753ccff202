/*
 * Prepares a track's clips before its mixer is built: each asset that accepts a clip reference is
 * given its clip, and each asset that supplies a name passes it on. Derived tracks customise
 * CreateMixer, which runs after that step.
 */
#include "presentation/timeline/timeline_bases.h"

namespace tarnwell::timeline {

tl::Playable TimelineTrackAsset::CreateTrackMixer(tl::PlayableGraph& graph,
                                                  engine::scene::GameObject* owner,
                                                  int inputCount) {
  // Has to come first, since clip assets read their clip when they fill in a new behaviour.
  ProcessClips();
  return CreateMixer(graph, owner, inputCount);
}

tl::Playable TimelineTrackAsset::CreateMixer(tl::PlayableGraph& graph,
                                             engine::scene::GameObject* owner, int inputCount) {
  return TrackAsset::CreateTrackMixer(graph, owner, inputCount);
}

void TimelineTrackAsset::ProcessClips() {
  for (const auto& clip : clips) {
    if (auto* ref = dynamic_cast<tl::IHasTimelineClipReference*>(clip->asset.get())) {
      ref->SetTimelineClip(clip.get());
    }
    if (auto* named = dynamic_cast<tl::INamedTimelineClipAsset*>(clip->asset.get())) {
      // An empty name leaves the clip's display name as it was.
      if (std::string name = named->Name(); !name.empty()) clip->displayName = std::move(name);
    }
  }
}

}  // namespace tarnwell::timeline
