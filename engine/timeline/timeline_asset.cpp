/*
 * Orders a track's clips and markers, works out the blends and compiles the tracks into graph
 * nodes. Prepare has to run first: Start takes the first clip as the earliest, and blends are
 * found by comparing neighbours. CreatePlayable then builds downwards, from a timeline node to a
 * mixer per unmuted track to the clips, and ties a clip's playable to the mixer input of the same
 * index. The total length is cached on first use, so clips and markers must be final by then.
 */
#include "engine/timeline/timeline_asset.h"

#include <algorithm>

#include "engine/timeline/graph_data.h"

namespace engine::timeline {

double TrackAsset::Start() const {
  return clips.empty() ? 0.0 : clips.front()->start;
}

double TrackAsset::Duration() const {
  // The furthest end need not belong to the last clip: clips at 0-10 and 2-4 end at 10.
  double end = 0.0;
  for (const auto& c : clips) end = std::max(end, c->End());
  return clips.empty() ? 0.0 : end - Start();
}

Playable TrackAsset::CreateTrackMixer(PlayableGraph& graph, scene::GameObject*, int inputCount) {
  return graph.CreatePlayable(std::make_unique<PlayableBehaviour>(), inputCount);
}

void TrackAsset::OnMarker(const Marker&, const scene::Ref<scene::Object>&) const {}

void TrackAsset::Prepare() {
  std::stable_sort(clips.begin(), clips.end(),
                   [](const auto& a, const auto& b) { return a->start < b->start; });
  std::stable_sort(markers.begin(), markers.end(),
                   [](const Marker& a, const Marker& b) { return a.time < b.time; });
  for (auto& c : clips) {
    c->parentTrack = this;
    c->blendIn_ = c->easeInDuration;
    c->blendOut_ = c->easeOutDuration;
  }
  // Overlapping clips that blend cross-fade over the overlap.
  for (std::size_t i = 1; i < clips.size(); ++i) {
    // Clips at 0-4 and 3-6 overlap by min(4, 6) - 3 = 1, so an ease of 0.5 grows to 1 while an
    // ease of 2 stays.
    TimelineClip& a = *clips[i - 1];
    TimelineClip& b = *clips[i];
    const double overlap = std::min(a.End(), b.End()) - b.start;
    if (overlap <= 0.0 || !(a.clipCaps & kClipCapsBlending) || !(b.clipCaps & kClipCapsBlending))
      continue;
    a.blendOut_ = std::max(a.blendOut_, overlap);
    b.blendIn_ = std::max(b.blendIn_, overlap);
  }
}

double TimelineAsset::Duration() const {
  if (duration_ >= 0.0) return duration_;
  double end = 0.0;
  // Muted tracks count too, so muting one does not shorten the timeline.
  for (const auto& t : tracks) {
    for (const auto& c : t->clips) end = std::max(end, c->End());
    for (const auto& m : t->markers) end = std::max(end, m.time);
  }
  duration_ = end;
  return end;
}

std::vector<OutputBinding> TimelineAsset::Outputs() const {
  std::vector<OutputBinding> out;
  for (const auto& t : tracks) out.push_back({t->name, t.get(), t->OutputType()});
  return out;
}

Playable TimelineAsset::CreatePlayable(PlayableGraph& graph, scene::GameObject* owner) const {
  Playable timeline = graph.CreatePlayable(nullptr, 0);
  if (!timeline.IsValid()) return {};
  for (const auto& track : tracks) {
    if (track->muted) continue;
    const int count = static_cast<int>(track->clips.size());
    Playable mixer = track->CreateTrackMixer(graph, owner, count);
    if (!mixer.IsValid()) continue;
    GraphData* data = graph.Data();
    data->Nodes()[static_cast<std::size_t>(mixer.index_)].track = track.get();
    for (int i = 0; i < count; ++i) {
      TimelineClip& clip = *track->clips[static_cast<std::size_t>(i)];
      Playable p = clip.asset ? clip.asset->CreatePlayable(graph, owner) : Playable();
      // Looked up after the clip's playable is made, as adding nodes can move the graph's arrays.
      GraphData& g = *graph.Data();
      auto& inputs = g.States()[static_cast<std::size_t>(mixer.index_)].inputs;
      // Widens a mixer that came back with fewer inputs than clips, and never narrows one.
      inputs.resize(std::max(inputs.size(), static_cast<std::size_t>(count)));
      if (p.IsValid()) {
        g.AddClip(mixer.index_, i, p.index_, clip);
      } else {
        // The empty input stays in place, so later clips keep their own index.
        inputs[static_cast<std::size_t>(i)] = {};
      }
    }
    timeline.AddInput(mixer, 0, 1.0f);
  }
  graph.Data()->Nodes()[static_cast<std::size_t>(timeline.index_)].kind = GraphData::Kind::Timeline;
  graph.Data()->States()[static_cast<std::size_t>(timeline.index_)].duration = Duration();
  graph.Data()->Reshaped();
  return timeline;
}

}  // namespace engine::timeline
