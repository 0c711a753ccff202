#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/object.h"
#include "engine/timeline/playable_graph.h"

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
  struct Input {
    int node = -1;
    int port = 0;
    float weight = 0.0f;
    // A clip input's window, kept here so that clips away from the time cost one look.
    bool clip = false;
    bool inside = false;
    double start = 0.0;
    double end = 0.0;
  };
  struct Node {
    Kind kind = Kind::Behaviour;
    std::unique_ptr<PlayableBehaviour> behaviour;
    std::vector<Input> inputs;
    double time = 0.0;
    double duration = 0.0;
    std::shared_ptr<const anim::AnimationClip> animationClip;
    const TrackAsset* track = nullptr;   // on a track's mixer
    const TimelineClip* clip = nullptr;  // on a clip's playable
    bool playing = false;
    std::uint32_t stamp = 0;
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
    scene::Ref<scene::Object> target;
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
  std::vector<Output>& Outputs() { return outputs_; }

  int AddNode(Node node);
  int AddOutput(Output output);
  void SetOutputTarget(int output, const scene::Ref<scene::Object>& target);

  // Processes what the outputs reach at `time`: clips entering or leaving get play or pause
  // (while `playing`), clips inside and mixers get their frame.
  void Evaluate(double time, double deltaTime, bool playing);
  // Pauses every playing playable (the player pauses, stops or rebuilds).
  void PauseAll(double deltaTime);
  // Tells every behaviour it is destroyed and lets go of the animators; handles read invalid.
  void Destroy();

 private:
  void Visit(int node, int port, const scene::Ref<scene::Object>& target);
  void ProcessTrack(int node, const scene::Ref<scene::Object>& target);
  void SetPlaying(int node, bool playing, const FrameData& info);
  void Frame(int node, const FrameData& info);
  void BlendInto(int output, anim::Animator& animator);
  template <class F>
  void Call(int node, const char* what, F&& f);
  std::string Describe(int node) const;

  detail::LifeRef life_;
  scene::Ref<scene::Object> resolver_;
  std::string timelineName_;
  std::vector<Node> nodes_;
  std::vector<Output> outputs_;
  bool destroyed_ = false;
  std::uint32_t stamp_ = 0;
  double time_ = 0.0;
  double delta_ = 0.0;
  bool playing_ = false;
};

}  // namespace engine::timeline
