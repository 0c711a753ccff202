#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/object.h"
#include "engine/timeline/playable_graph.h"
#include "engine/timeline/timeline_asset.h"

namespace engine::anim {
class Animator;
}

namespace engine::timeline {

class TimelineClip;
class TrackAsset;

// The storage behind a graph's handles; its player owns it, the handles only observe it.
class GraphData : public std::enable_shared_from_this<GraphData> {
 public:
  enum class Kind { Behaviour, AnimationClip, AnimationMixer, Timeline };
  using Input = detail::NodeInput;
  using State = detail::NodeState;
  // The rest of a node; its inputs, time and duration are its State, at the same index.
  struct Node {
    Kind kind = Kind::Behaviour;
    std::unique_ptr<PlayableBehaviour> behaviour;
    const TrackAsset* track = nullptr;   // on a track's mixer
    const TimelineClip* clip = nullptr;  // on a clip's playable
    // A track mixer's clip windows: windows [firstWindow, firstWindow + windowCount).
    int firstWindow = 0;
    int windowCount = 0;
    std::shared_ptr<const anim::AnimationClip> animationClip;
  };
  // What a frame needs of a clip input under the time, copied from its clip when the graph is
  // compiled: one cache line a clip, a track's clips one after the other.
  struct alignas(64) Window {
    double start;
    ClipBlend blend;
    int input = 0;  // of the mixer
    int node = -1;  // the clip's playable
  };
  static_assert(sizeof(Window) == 64);
  // And what finding the clips under the time needs besides.
  struct WindowEnd {
    double end;
    bool inside = false;
  };
  struct Memo {
    float written = 0.0f;
    float base = 0.0f;
  };
  struct Output {
    std::string name;
    bool animation = false;
    int source = -1;
    int port = 0;
    float weight = 1.0f;
    const TrackAsset* track = nullptr;
    int blender = 0;  // the id of its pose blender on the target animator
    std::map<std::pair<std::string, std::string>, Memo> memos;
  };

  GraphData(scene::Ref<scene::Object> resolver, std::string timelineName);
  ~GraphData();
  GraphData(const GraphData&) = delete;
  GraphData& operator=(const GraphData&) = delete;

  PlayableGraph Handle() { return PlayableGraph(life_); }
  Playable NodeHandle(int index) { return Playable(life_, index); }
  PlayableOutput OutputHandle(int index) { return PlayableOutput(life_, index); }

  const scene::Ref<scene::Object>& Resolver() const { return resolver_; }
  bool Destroyed() const { return destroyed_; }
  std::vector<Node>& Nodes() { return nodes_; }
  std::vector<State>& States() { return states_; }
  std::vector<Output>& Outputs() { return outputs_; }
  const scene::Ref<scene::Object>& Target(int output) const {
    return targets_[static_cast<std::size_t>(output)];
  }

  int AddNode(Node node, State state = {});
  int AddOutput(Output output);
  // Connects the clip's playable `node` as input `input` of the track mixer `mixer`; a mixer's
  // clips are added one after the other.
  void AddClip(int mixer, int input, int node, const TimelineClip& clip);
  // The graph's shape changed: the order of evaluation is worked out again before the next one.
  void Reshaped() {
    scheduled_ = false;
    ++generation_;
  }
  void SetOutputTarget(int output, const scene::Ref<scene::Object>& target);

  // Processes what the outputs reach at `time`: clips entering or leaving get play or pause
  // (while `playing`), clips inside and mixers get their frame. The caller holds the graph: a
  // behaviour may stop the player, which lets go of it.
  void Evaluate(double time, double deltaTime, bool playing);
  // Pauses every playing playable (the player pauses, stops or rebuilds).
  void PauseAll(double deltaTime);
  // Tells every behaviour it is destroyed and lets go of the animators; handles read invalid.
  void Destroy();

 private:
  // A track mixer to process, its clip windows and the output whose target it gets.
  struct Step {
    int mixer;
    int output;
    int firstWindow;
    int windowCount;
    PlayableBehaviour* behaviour;  // the mixer's, owned by its node
    // While the time stays in [steadyFrom, steadyTo], none of the track's clips enters or leaves:
    // the windows under the time are those of `insideMask` (tracks of up to 64 clips).
    double steadyFrom = std::numeric_limits<double>::infinity();
    double steadyTo = -std::numeric_limits<double>::infinity();
    std::uint64_t insideMask = 0;
  };
  static constexpr int kSteadyWindows = 64;
  void Schedule();
  void Visit(int node, int port, int output, std::vector<char>& seen);
  // Each returns false when a behaviour's call destroyed the graph.
  bool ProcessTrack(Step& step);
  template <bool kCalls>
  int SteadyWindows(const Step& step, std::uint64_t mask, FrameData& info);
  int SteadyCalls(const Step& step, std::uint64_t mask, FrameData& info);
  bool FinishTrack(Step& step, int from);
  bool ScanWindows(Step& step, int from, std::uint64_t generation);
  State& PlaceClip(const Window& window, Input* inputs, State* states, double local, float weight);
  bool ClipCalls(int node, int output, bool play, const FrameData& info);
  bool MixerFrame(const Step& step, const FrameData& info);
  bool StartMixer(const Step& step);
  void SetPlaying(int node, bool playing, const FrameData& info) {
    if (states_[static_cast<std::size_t>(node)].playing != playing) Notify(node, playing, info);
  }
  void Notify(int node, bool playing, const FrameData& info);
  // A clip's frame; a track's mixer gets its own in ProcessTrack.
  void Frame(int node, const FrameData& info);
  void BlendInto(int output, anim::Animator& animator);
  template <class F>
  void Call(int node, const char* what, F&& f) {
    Call(node, nodes_[static_cast<std::size_t>(node)].behaviour.get(), what, std::forward<F>(f));
  }
  template <class F>
  void Call(int node, PlayableBehaviour* behaviour, const char* what, F&& f);
  std::string Describe(int node) const;

  detail::LifeRef life_;
  scene::Ref<scene::Object> resolver_;
  std::string timelineName_;
  std::vector<Node> nodes_;
  std::vector<State> states_;
  std::vector<Window> windows_;
  std::vector<WindowEnd> windowEnds_;  // at the same index
  std::vector<Output> outputs_;
  // The outputs' targets, apart, so that the track loop reads them from a short run of memory.
  std::vector<scene::Ref<scene::Object>> targets_;
  // The track mixers the outputs reach, each once, in the order the outputs reach them.
  std::vector<Step> schedule_;
  // Schedules made anew while an evaluation runs over them: they live until it is done.
  std::vector<std::vector<Step>> retired_;
  int evaluating_ = 0;
  bool scheduled_ = false;
  bool destroyed_ = false;
  // Counts evaluations and reshapes: a behaviour's call that changes it re-entered the graph or
  // moved what the track loop holds.
  std::uint64_t generation_ = 0;
  double time_ = 0.0;
  double delta_ = 0.0;
  bool playing_ = false;
};

}  // namespace engine::timeline
