#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/object.h"

namespace engine::anim {
class AnimationClip;
class Animator;
}  // namespace engine::anim

namespace engine::timeline {

class GraphData;
class Playable;

namespace detail {
// A connection into a node.
struct NodeInput {
  int node = -1;
  int port = 0;
  float weight = 0.0f;
};
// What mixers read of a node every frame, kept in one array apart from the rest of the node so
// that those reads stay inline and close together; one to a cache line.
struct alignas(64) NodeState {
  std::vector<NodeInput> inputs;
  double time = 0.0;
  double duration = 0.0;
  bool playing = false;
  // No behaviour, or one that does not override ProcessFrame: no frames are sent.
  bool framesIgnored = false;
};
// Input `index` of a node's state, none out of range or without a state.
inline NodeInput* InputOf(NodeState* s, int index) {
  if (!s || index < 0 || static_cast<std::size_t>(index) >= s->inputs.size()) return nullptr;
  return &s->inputs[static_cast<std::size_t>(index)];
}
// Tells handles whether their graph still lives. Handles are copied on every notification and
// mixer read, so the count is a plain integer: graphs live on the main thread only.
struct GraphLife {
  int refs = 0;
  GraphData* data = nullptr;  // cleared when the graph is destroyed
  // The graph's node states, as many as it has nodes; none once it is destroyed.
  NodeState* states = nullptr;
  std::size_t count = 0;
};
class LifeRef {
 public:
  LifeRef() = default;
  explicit LifeRef(GraphLife* life) : life_(life) { Retain(); }
  LifeRef(const LifeRef& other) : life_(other.life_) { Retain(); }
  LifeRef(LifeRef&& other) noexcept : life_(other.life_) { other.life_ = nullptr; }
  LifeRef& operator=(const LifeRef& other) {
    if (this != &other) {
      Release();
      life_ = other.life_;
      Retain();
    }
    return *this;
  }
  LifeRef& operator=(LifeRef&& other) noexcept {
    if (this != &other) {
      Release();
      life_ = other.life_;
      other.life_ = nullptr;
    }
    return *this;
  }
  ~LifeRef() { Release(); }
  GraphData* Data() const { return life_ ? life_->data : nullptr; }
  // The node at `index` of a live graph, or none.
  NodeState* State(int index) const {
    // A negative index turns into one far past the count.
    if (!life_ || static_cast<std::size_t>(index) >= life_->count) return nullptr;
    return life_->states + index;
  }
  const NodeState* States() const { return life_ ? life_->states : nullptr; }
  std::size_t StateCount() const { return life_ ? life_->count : 0; }
  void SetStates(std::vector<NodeState>& states) {
    if (life_ && life_->data) {
      life_->states = states.data();
      life_->count = states.size();
    }
  }
  void Clear() {
    if (!life_) return;
    life_->data = nullptr;
    life_->states = nullptr;
    life_->count = 0;
  }
  bool operator==(const LifeRef& other) const { return life_ == other.life_; }
  GraphLife* Life() const { return life_; }

 private:
  void Retain() {
    if (life_) ++life_->refs;
  }
  void Release() {
    if (life_ && --life_->refs == 0) delete life_;
    life_ = nullptr;
  }
  GraphLife* life_ = nullptr;
};
}  // namespace detail
class PlayableGraph;
class TimelineAsset;
class TimelinePlayer;

// A node's inputs read in one go: their weights and their playables' local times and durations,
// straight from the graph's arrays without a handle per input. For a mixer's frame: it is valid
// while the graph keeps its shape (adding nodes or inputs moves them) and is empty for a node of
// a destroyed graph.
class PlayableInputs {
 public:
  PlayableInputs() = default;
  int Count() const { return count_; }
  float Weight(int index) const { return In(index) ? inputs_[index].weight : 0.0f; }
  // What the input's playable would answer to GetTime and GetDuration (0 without one).
  double Time(int index) const {
    const int node = Source(index);
    return node >= 0 ? states_[node].time : 0.0;
  }
  double Duration(int index) const {
    const int node = Source(index);
    return node >= 0 ? states_[node].duration : 0.0;
  }

 private:
  friend class Playable;
  friend class PlayableView;
  PlayableInputs(const detail::NodeInput* inputs, std::size_t count,
                 const detail::NodeState* states, std::size_t stateCount)
      : inputs_(inputs),
        states_(states),
        count_(static_cast<int>(count)),
        stateCount_(static_cast<int>(stateCount)) {}
  // As ints, the bounds a mixer's loop over Count() already keeps.
  bool In(int index) const { return index >= 0 && index < count_; }
  // The node of the input's playable, -1 without one.
  int Source(int index) const {
    if (!In(index)) return -1;
    const int node = inputs_[index].node;
    return node >= 0 && node < stateCount_ ? node : -1;
  }
  const detail::NodeInput* inputs_ = nullptr;
  const detail::NodeState* states_ = nullptr;
  int count_ = 0;
  int stateCount_ = 0;
};

// What a behaviour is told each frame.
struct FrameData {
  double deltaTime = 0.0;
  // The weight its mixer gives it (1 for a mixer).
  float weight = 1.0f;
  // The object the track's output is bound to (none when unbound); valid during the call.
  const scene::Ref<scene::Object>& output;
};

class PlayableView;

// Custom logic of a playable. Notifications: created; play (the time enters the clip, or the
// player plays inside it); a processed frame; pause (the time leaves the clip, or the player
// pauses or stops); destroyed with its graph. A clip that a jump or a long frame passes over
// entirely gets none of them.
class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
  virtual void OnPlayableCreate(Playable playable);
  virtual void OnBehaviourPlay(Playable playable, const FrameData& info);
  // Sent every frame to every playable under the time: the node comes as a view, which holds
  // no count and is valid only during the call (a handle to keep comes from OnPlayableCreate).
  virtual void ProcessFrame(PlayableView playable, const FrameData& info);
  virtual void OnBehaviourPause(Playable playable, const FrameData& info);
  virtual void OnPlayableDestroy(Playable playable);

 private:
  friend class GraphData;
  // Set by the base ProcessFrame: a behaviour that does not override it is not called again.
  bool framesIgnored_ = false;
};

// A node of a graph, by handle: invalid once its graph is destroyed.
class Playable {
 public:
  Playable() = default;
  bool IsValid() const { return graph_.State(index_) != nullptr; }
  bool IsNull() const { return !IsValid(); }
  PlayableGraph GetGraph() const;

  // Mixers read these every frame: they are inline.
  int GetInputCount() const {
    const detail::NodeState* s = graph_.State(index_);
    return s ? static_cast<int>(s->inputs.size()) : 0;
  }
  Playable GetInput(int index) const {
    const detail::NodeInput* in = Input(index);
    return in && in->node >= 0 ? Playable(graph_, in->node) : Playable();
  }
  // Every input's weight, time and duration at once, for mixers that read them all.
  PlayableInputs GetInputs() const {
    const detail::NodeState* s = graph_.State(index_);
    if (!s) return {};
    return {s->inputs.data(), s->inputs.size(), graph_.States(), graph_.StateCount()};
  }
  float GetInputWeight(int index) const {
    const detail::NodeInput* in = Input(index);
    return in ? in->weight : 0.0f;
  }
  void SetInputWeight(int index, float weight) {
    if (detail::NodeInput* in = Input(index)) in->weight = weight;
  }
  // Connects `source` (its output `sourcePort`) as a new input; returns the input's index.
  int AddInput(Playable source, int sourcePort, float weight);
  // Local time (a clip's time since its start) and duration (a clip's length).
  double GetTime() const {
    const detail::NodeState* s = graph_.State(index_);
    return s ? s->time : 0.0;
  }
  double GetDuration() const {
    const detail::NodeState* s = graph_.State(index_);
    return s ? s->duration : 0.0;
  }

  PlayableBehaviour* GetBehaviour() const;
  template <class T>
  T* GetBehaviour() const {
    return dynamic_cast<T*>(GetBehaviour());
  }

  bool operator==(const Playable& other) const;

 private:
  friend class PlayableGraph;
  friend class GraphData;
  friend class PlayableOutput;
  friend class TimelineAsset;
  friend class PlayableView;
  Playable(detail::LifeRef graph, int index) : graph_(std::move(graph)), index_(index) {}
  GraphData* Data() const;
  detail::NodeInput* Input(int index) const { return detail::InputOf(graph_.State(index_), index); }
  detail::LifeRef graph_;
  int index_ = -1;
};

// A node of a live graph as its behaviour's frame sees it: what a handle reads, without the
// handle's count. Valid while the graph keeps its shape, so only during the call it is given to;
// one made from an invalid handle reads as an empty node.
class PlayableView {
 public:
  PlayableView() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): a handle is a view of its node.
  PlayableView(const Playable& playable);

  bool IsValid() const { return life_ != nullptr; }
  // A handle to the same node, for keeping.
  Playable Handle() const;
  PlayableGraph GetGraph() const;

  int GetInputCount() const {
    const detail::NodeState* s = State();
    return s ? static_cast<int>(s->inputs.size()) : 0;
  }
  PlayableInputs GetInputs() const {
    const detail::NodeState* s = State();
    if (!s) return {};
    return {s->inputs.data(), s->inputs.size(), life_->states, life_->count};
  }
  float GetInputWeight(int index) const {
    const detail::NodeInput* in = Input(index);
    return in ? in->weight : 0.0f;
  }
  void SetInputWeight(int index, float weight) {
    if (detail::NodeInput* in = Input(index)) in->weight = weight;
  }
  // The behaviour of the input's playable (none without one), without a handle to the input.
  PlayableBehaviour* GetInputBehaviour(int index) const;
  template <class T>
  T* GetInputBehaviour(int index) const {
    return dynamic_cast<T*>(GetInputBehaviour(index));
  }
  double GetTime() const {
    const detail::NodeState* s = State();
    return s ? s->time : 0.0;
  }
  double GetDuration() const {
    const detail::NodeState* s = State();
    return s ? s->duration : 0.0;
  }

 private:
  friend class GraphData;
  // Two words, so that it travels in registers.
  PlayableView(detail::GraphLife* life, int index) : life_(life), index_(index) {}
  detail::NodeState* State() const { return life_ ? life_->states + index_ : nullptr; }
  detail::NodeInput* Input(int index) const { return detail::InputOf(State(), index); }
  detail::GraphLife* life_ = nullptr;  // none for a view of no node
  int index_ = -1;
};

// Where a graph's result goes: a script output hands its target to the behaviours; an animation
// output blends its pose into an animator. By handle: invalid once its graph is destroyed.
class PlayableOutput {
 public:
  PlayableOutput() = default;
  bool IsValid() const;
  bool IsAnimation() const;
  std::string GetName() const;
  Playable GetSourcePlayable() const;
  int GetSourceOutputPort() const;
  void SetSourcePlayable(Playable source, int port);
  scene::Ref<scene::Object> GetTarget() const;
  // Animation outputs take an animator (or none, which clears the target).
  void SetTarget(const scene::Ref<scene::Object>& target);
  float GetWeight() const;
  void SetWeight(float weight);

 private:
  friend class PlayableGraph;
  friend class GraphData;
  PlayableOutput(detail::LifeRef graph, int index) : graph_(std::move(graph)), index_(index) {}
  GraphData* Data() const;
  detail::LifeRef graph_;
  int index_ = -1;
};

// A compiled timeline, by handle: invalid once destroyed (by its player's stop, rebuild or
// destruction).
class PlayableGraph {
 public:
  PlayableGraph() = default;
  bool IsValid() const;
  // The player that resolves the graph's named scene references.
  scene::Ref<scene::Object> GetResolver() const;

  Playable CreatePlayable(std::unique_ptr<PlayableBehaviour> behaviour, int inputCount = 0);
  template <class T>
  Playable CreateBehaviourPlayable() {
    static_assert(std::is_base_of_v<PlayableBehaviour, T>);
    return CreatePlayable(std::make_unique<T>());
  }
  // A clip's pose at the playable's local time.
  Playable CreateAnimationClipPlayable(std::shared_ptr<const anim::AnimationClip> clip);
  // The weighted sum of its inputs' poses.
  Playable CreateAnimationMixer(int inputCount);

  int GetOutputCount() const;
  PlayableOutput GetOutput(int index) const;
  int GetAnimationOutputCount() const;
  // The index-th animation output, or an invalid one.
  PlayableOutput GetAnimationOutput(int index) const;
  PlayableOutput CreateAnimationOutput(std::string name, const scene::Ref<anim::Animator>& target);
  PlayableOutput CreateScriptOutput(std::string name);

 private:
  friend class GraphData;
  friend class Playable;
  friend class PlayableView;
  friend class PlayableOutput;
  friend class TimelineAsset;
  friend class TimelinePlayer;
  explicit PlayableGraph(detail::LifeRef graph) : graph_(std::move(graph)) {}
  GraphData* Data() const;
  detail::LifeRef graph_;
};

}  // namespace engine::timeline
