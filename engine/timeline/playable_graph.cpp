#include "engine/timeline/playable_graph.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/pose.h"
#include "engine/anim/pose_blenders.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/timeline/graph_data.h"
#include "engine/timeline/timeline_asset.h"

namespace engine::timeline {

void PlayableBehaviour::OnPlayableCreate(Playable) {}
void PlayableBehaviour::OnBehaviourPlay(Playable, const FrameData&) {}
void PlayableBehaviour::ProcessFrame(PlayableView, const FrameData&) {
  framesIgnored_ = true;
}
void PlayableBehaviour::OnBehaviourPause(Playable, const FrameData&) {}
void PlayableBehaviour::OnPlayableDestroy(Playable) {}

namespace {

GraphData* Live(const detail::LifeRef& graph) {
  return graph.Data();
}

// Weighted property values gathered from an animation subgraph.
struct Pose {
  struct Value {
    const std::string* path;
    const std::string* property;
    double weighted = 0.0;
    double weight = 0.0;
  };
  std::vector<Value> values;

  void Add(const std::string& path, const std::string& property, double weight, float value) {
    for (Value& v : values) {
      if (*v.path == path && *v.property == property) {
        v.weighted += weight * value;
        v.weight += weight;
        return;
      }
    }
    values.push_back({&path, &property, weight * value, weight});
  }
};

void Gather(GraphData& graph, int index, int port, double weight, Pose& pose) {
  if (index < 0 || weight <= 0.0) return;
  const GraphData::Node& n = graph.Nodes()[static_cast<std::size_t>(index)];
  const GraphData::State& s = graph.States()[static_cast<std::size_t>(index)];
  switch (n.kind) {
    case GraphData::Kind::Timeline:
      if (port >= 0 && port < static_cast<int>(s.inputs.size())) {
        const auto& in = s.inputs[static_cast<std::size_t>(port)];
        Gather(graph, in.node, in.port, weight, pose);
      }
      return;
    case GraphData::Kind::AnimationMixer:
      for (const auto& in : s.inputs) Gather(graph, in.node, in.port, weight * in.weight, pose);
      return;
    case GraphData::Kind::AnimationClip: {
      const anim::AnimationClip& clip = *n.animationClip;
      double t = s.time;
      if (clip.loop && clip.length > 0.0f) t = std::fmod(t, static_cast<double>(clip.length));
      for (const anim::Curve& c : clip.curves) {
        pose.Add(c.path, c.property, weight, c.Evaluate(static_cast<float>(t)));
      }
      return;
    }
    case GraphData::Kind::Behaviour:
      return;
  }
}

}  // namespace

// ---- handles ----

GraphData* Playable::Data() const {
  return graph_.State(index_) ? graph_.Data() : nullptr;
}
PlayableGraph Playable::GetGraph() const {
  return PlayableGraph(graph_);
}
int Playable::AddInput(Playable source, int sourcePort, float weight) {
  GraphData* g = Data();
  if (!g) return -1;
  auto& inputs = g->States()[static_cast<std::size_t>(index_)].inputs;
  const int node = source.IsValid() && source.graph_.Data() == g ? source.index_ : -1;
  g->Reshaped();
  // Empty inputs made with the playable are filled first.
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (inputs[i].node < 0) {
      inputs[i] = {node, sourcePort, weight};
      return static_cast<int>(i);
    }
  }
  inputs.push_back({node, sourcePort, weight});
  return static_cast<int>(inputs.size()) - 1;
}
PlayableBehaviour* Playable::GetBehaviour() const {
  GraphData* g = Data();
  return g ? g->Nodes()[static_cast<std::size_t>(index_)].behaviour.get() : nullptr;
}
bool Playable::operator==(const Playable& other) const {
  return index_ == other.index_ && graph_ == other.graph_;
}

PlayableView::PlayableView(const Playable& playable)
    : life_(playable.IsValid() ? playable.graph_.Life() : nullptr), index_(playable.index_) {}
Playable PlayableView::Handle() const {
  return life_ ? Playable(detail::LifeRef(life_), index_) : Playable();
}
PlayableGraph PlayableView::GetGraph() const {
  return life_ ? PlayableGraph(detail::LifeRef(life_)) : PlayableGraph();
}
PlayableBehaviour* PlayableView::GetInputBehaviour(int index) const {
  const detail::NodeInput* in = Input(index);
  if (!in || static_cast<std::size_t>(in->node) >= life_->count) return nullptr;
  return life_->data->Nodes()[static_cast<std::size_t>(in->node)].behaviour.get();
}

GraphData* PlayableOutput::Data() const {
  GraphData* g = Live(graph_);
  return g && index_ >= 0 && index_ < static_cast<int>(g->Outputs().size()) ? g : nullptr;
}
bool PlayableOutput::IsValid() const {
  return Data() != nullptr;
}
bool PlayableOutput::IsAnimation() const {
  GraphData* g = Data();
  return g && g->Outputs()[static_cast<std::size_t>(index_)].animation;
}
std::string PlayableOutput::GetName() const {
  GraphData* g = Data();
  return g ? g->Outputs()[static_cast<std::size_t>(index_)].name : std::string();
}
Playable PlayableOutput::GetSourcePlayable() const {
  GraphData* g = Data();
  if (!g) return {};
  const int source = g->Outputs()[static_cast<std::size_t>(index_)].source;
  return source < 0 ? Playable() : g->NodeHandle(source);
}
int PlayableOutput::GetSourceOutputPort() const {
  GraphData* g = Data();
  return g ? g->Outputs()[static_cast<std::size_t>(index_)].port : 0;
}
void PlayableOutput::SetSourcePlayable(Playable source, int port) {
  GraphData* g = Data();
  if (!g) return;
  auto& o = g->Outputs()[static_cast<std::size_t>(index_)];
  o.source = source.IsValid() ? source.index_ : -1;
  o.port = port;
  g->Reshaped();
}
scene::Ref<scene::Object> PlayableOutput::GetTarget() const {
  GraphData* g = Data();
  return g ? g->Target(index_) : scene::Ref<scene::Object>();
}
void PlayableOutput::SetTarget(const scene::Ref<scene::Object>& target) {
  if (GraphData* g = Data()) g->SetOutputTarget(index_, target);
}
float PlayableOutput::GetWeight() const {
  GraphData* g = Data();
  return g ? g->Outputs()[static_cast<std::size_t>(index_)].weight : 0.0f;
}
void PlayableOutput::SetWeight(float weight) {
  if (GraphData* g = Data()) g->Outputs()[static_cast<std::size_t>(index_)].weight = weight;
}

GraphData* PlayableGraph::Data() const {
  return Live(graph_);
}
bool PlayableGraph::IsValid() const {
  return Data() != nullptr;
}
scene::Ref<scene::Object> PlayableGraph::GetResolver() const {
  GraphData* g = Data();
  return g ? g->Resolver() : scene::Ref<scene::Object>();
}
Playable PlayableGraph::CreatePlayable(std::unique_ptr<PlayableBehaviour> behaviour,
                                       int inputCount) {
  GraphData* g = Data();
  if (!g) return {};
  GraphData::Node n;
  n.behaviour = std::move(behaviour);
  GraphData::State state;
  state.inputs.resize(static_cast<std::size_t>(std::max(0, inputCount)));
  return g->NodeHandle(g->AddNode(std::move(n), std::move(state)));
}
Playable PlayableGraph::CreateAnimationClipPlayable(
    std::shared_ptr<const anim::AnimationClip> clip) {
  GraphData* g = Data();
  if (!g || !clip) return {};
  GraphData::Node n;
  n.kind = GraphData::Kind::AnimationClip;
  GraphData::State state;
  state.duration = clip->length;
  n.animationClip = std::move(clip);
  return g->NodeHandle(g->AddNode(std::move(n), std::move(state)));
}
Playable PlayableGraph::CreateAnimationMixer(int inputCount) {
  GraphData* g = Data();
  if (!g) return {};
  GraphData::Node n;
  n.kind = GraphData::Kind::AnimationMixer;
  GraphData::State state;
  state.inputs.resize(static_cast<std::size_t>(std::max(0, inputCount)));
  return g->NodeHandle(g->AddNode(std::move(n), std::move(state)));
}
int PlayableGraph::GetOutputCount() const {
  GraphData* g = Data();
  return g ? static_cast<int>(g->Outputs().size()) : 0;
}
PlayableOutput PlayableGraph::GetOutput(int index) const {
  GraphData* g = Data();
  if (!g || index < 0 || index >= GetOutputCount()) return {};
  return g->OutputHandle(index);
}
int PlayableGraph::GetAnimationOutputCount() const {
  GraphData* g = Data();
  if (!g) return 0;
  return static_cast<int>(std::count_if(g->Outputs().begin(), g->Outputs().end(),
                                        [](const auto& o) { return o.animation; }));
}
PlayableOutput PlayableGraph::GetAnimationOutput(int index) const {
  GraphData* g = Data();
  if (!g) return {};
  for (std::size_t i = 0; i < g->Outputs().size(); ++i) {
    if (g->Outputs()[i].animation && index-- == 0) return g->OutputHandle(static_cast<int>(i));
  }
  return {};
}
PlayableOutput PlayableGraph::CreateAnimationOutput(std::string name,
                                                    const scene::Ref<anim::Animator>& target) {
  GraphData* g = Data();
  if (!g) return {};
  GraphData::Output o;
  o.name = std::move(name);
  o.animation = true;
  const int index = g->AddOutput(std::move(o));
  g->SetOutputTarget(index, target);
  return g->OutputHandle(index);
}
PlayableOutput PlayableGraph::CreateScriptOutput(std::string name) {
  GraphData* g = Data();
  if (!g) return {};
  GraphData::Output o;
  o.name = std::move(name);
  return g->OutputHandle(g->AddOutput(std::move(o)));
}

// ---- the graph's storage ----

GraphData::GraphData(scene::Ref<scene::Object> resolver, std::string timelineName)
    : life_(new detail::GraphLife{0, this}),
      resolver_(std::move(resolver)),
      timelineName_(std::move(timelineName)) {}

GraphData::~GraphData() {
  life_.Clear();
}

int GraphData::AddNode(Node node, State state) {
  nodes_.push_back(std::move(node));
  states_.push_back(std::move(state));
  life_.SetStates(states_);
  Reshaped();
  const int index = static_cast<int>(nodes_.size()) - 1;
  if (nodes_.back().behaviour) {
    Call(index, "created", [&](PlayableBehaviour& b) { b.OnPlayableCreate(NodeHandle(index)); });
  }
  return index;
}

void GraphData::AddClip(int mixer, int input, int node, const TimelineClip& clip) {
  Node& m = nodes_[static_cast<std::size_t>(mixer)];
  if (m.windowCount == 0) m.firstWindow = static_cast<int>(windows_.size());
  ++m.windowCount;
  windows_.push_back({clip.start, clip.Blend(), input, node});
  windowEnds_.push_back({clip.End()});
  nodes_[static_cast<std::size_t>(node)].clip = &clip;
  states_[static_cast<std::size_t>(node)].duration = clip.duration;
  states_[static_cast<std::size_t>(mixer)].inputs[static_cast<std::size_t>(input)] = {node, 0,
                                                                                      0.0f};
}

int GraphData::AddOutput(Output output) {
  outputs_.push_back(std::move(output));
  targets_.emplace_back();
  Reshaped();
  return static_cast<int>(outputs_.size()) - 1;
}

void GraphData::SetOutputTarget(int index, const scene::Ref<scene::Object>& target) {
  Output& o = outputs_[static_cast<std::size_t>(index)];
  scene::Ref<scene::Object>& current = targets_[static_cast<std::size_t>(index)];
  if (o.animation) {
    if (auto old = scene::RefCast<anim::Animator>(current); old && o.blender) {
      old->GetPoseBlenders().Remove(o.blender);
    }
    o.blender = 0;
    o.memos.clear();
    auto animator = scene::RefCast<anim::Animator>(target);
    current = animator;
    if (animator) {
      o.blender = animator->GetPoseBlenders().Add([life = life_, index](anim::Animator& a) {
        if (GraphData* g = life.Data()) g->BlendInto(index, a);
      });
    }
    return;
  }
  current = target;
}

template <class F>
void GraphData::Call(int node, PlayableBehaviour* b, const char* what, F&& f) {
  if (!b) return;
  try {
    f(*b);
  } catch (const std::exception& e) {
    scene::LogError(Describe(node) + ": " + what + ": " + e.what());
  }
}

std::string GraphData::Describe(int node) const {
  const Node& n = nodes_[static_cast<std::size_t>(node)];
  const TrackAsset* track = n.clip ? n.clip->parentTrack : n.track;
  std::string text = "timeline '" + timelineName_ + "'";
  if (track) text += ", track '" + track->name + "'";
  if (n.clip) text += ", clip '" + n.clip->displayName + "'";
  return text;
}

// A clip under the time: its input's weight and its clamped local time.
[[gnu::always_inline]] inline GraphData::State& GraphData::PlaceClip(const Window& window,
                                                                     Input* inputs, State* states,
                                                                     double local, float weight) {
  inputs[window.input].weight = weight;
  State& clip = states[static_cast<std::size_t>(window.node)];
  clip.time = std::clamp(local, 0.0, window.blend.duration);
  return clip;
}

// A clip under the time: its play, when due, and its frame; false once the graph is destroyed.
// The play may add an output, which moves the targets: the frame is told of its output afresh.
bool GraphData::ClipCalls(int node, int output, bool play, const FrameData& info) {
  if (play) {
    Notify(node, true, info);
    if (destroyed_) return false;
  }
  if (!states_[static_cast<std::size_t>(node)].framesIgnored) {
    Frame(node, FrameData{info.deltaTime, info.weight, Target(output)});
    if (destroyed_) return false;
  }
  return true;
}

// The clip windows of a track whose clips neither enter nor leave: only those under the time are
// visited. Returns the window from which a full scan goes on: the track's window count when all
// are done, the one after a call that re-entered or reshaped the graph, -1 once it is destroyed.
// Without `kCalls` it hands over to the version with calls at the first call that is due, so
// that the loop most frames run holds everything in registers.
template <bool kCalls>
[[gnu::always_inline]] inline int GraphData::SteadyWindows(const Step& step, std::uint64_t mask,
                                                           FrameData& info) {
  const std::uint64_t generation = generation_;
  const Window* const windows = windows_.data() + step.firstWindow;
  const double time = time_;
  const bool playing = playing_;
  State* const states = states_.data();
  Input* const inputs = states[static_cast<std::size_t>(step.mixer)].inputs.data();
  for (; mask != 0; mask &= mask - 1) {
    const int w = std::countr_zero(mask);
    const Window& window = windows[w];
    const double local = time - window.start;
    const float weight = window.blend.WeightAt(local);
    const State& clip = PlaceClip(window, inputs, states, local, weight);
    const bool play = playing && !clip.playing;
    if (!play && clip.framesIgnored) continue;
    if constexpr (!kCalls) {
      return SteadyCalls(step, mask, info);
    } else {
      info.weight = weight;
      if (!ClipCalls(window.node, step.output, play, info)) return -1;
      // Unless the graph was re-entered or reshaped, nothing the loop holds has moved.
      if (generation_ != generation) return w + 1;
    }
  }
  return step.windowCount;
}

int GraphData::SteadyCalls(const Step& step, std::uint64_t mask, FrameData& info) {
  return SteadyWindows<true>(step, mask, info);
}

namespace {
// The neighbouring doubles of a finite `x`: the last one before it and the first one after it.
double Below(double x) {
  return std::nextafter(x, -std::numeric_limits<double>::infinity());
}
double Above(double x) {
  return std::nextafter(x, std::numeric_limits<double>::infinity());
}
}  // namespace

// Every clip window of a track from `from` on: clips entering or leaving get play or pause (while
// playing), clips inside their frame. A scan of all windows that no re-entry interrupts leaves
// the track's steady span. False once the graph is destroyed.
bool GraphData::ScanWindows(Step& step, int from, std::uint64_t generation) {
  const auto mixer = static_cast<std::size_t>(step.mixer);
  FrameData info{delta_, 1.0f, Target(step.output)};
  const Window* const windows = windows_.data() + step.firstWindow;
  WindowEnd* const ends = windowEnds_.data() + step.firstWindow;
  const double time = time_;
  const bool playing = playing_;
  State* const states = states_.data();
  Input* const inputs = states[mixer].inputs.data();
  double steadyFrom = -std::numeric_limits<double>::infinity();
  double steadyTo = std::numeric_limits<double>::infinity();
  std::uint64_t insideMask = 0;
  for (int w = from; w < step.windowCount; ++w) {
    const Window& window = windows[w];
    WindowEnd& end = ends[w];
    const bool inside = time >= window.start && time <= end.end;
    if (inside) {
      steadyFrom = std::max(steadyFrom, window.start);
      steadyTo = std::min(steadyTo, end.end);
      if (w < kSteadyWindows) insideMask |= std::uint64_t{1} << w;
    } else if (time < window.start) {
      steadyTo = std::min(steadyTo, Below(window.start));
    } else {
      steadyFrom = std::max(steadyFrom, Above(end.end));
    }
    if (!inside && !end.inside) continue;
    end.inside = inside;
    const double local = time - window.start;
    const float weight = inside ? window.blend.WeightAt(local) : 0.0f;
    const State& clip = PlaceClip(window, inputs, states, local, weight);
    const bool notify = (playing || !inside) && clip.playing != (inside && playing);
    if (!notify && (!inside || clip.framesIgnored)) continue;
    info.weight = weight;
    if (inside) {
      if (!ClipCalls(window.node, step.output, notify, info)) return false;
    } else {
      Notify(window.node, false, info);
      if (destroyed_) return false;
    }
    if (generation_ != generation) {
      // The graph was re-entered or reshaped: the rest is done at its time, from its arrays.
      return ScanWindows(step, w + 1, generation_);
    }
  }
  if (from == 0 && step.windowCount <= kSteadyWindows) {
    step.steadyFrom = steadyFrom;
    step.steadyTo = steadyTo;
    step.insideMask = insideMask;
  } else {
    // Part of the track was done at another time or before a reshape: the next frame scans it.
    step.steadyFrom = std::numeric_limits<double>::infinity();
    step.steadyTo = -std::numeric_limits<double>::infinity();
  }
  return true;
}

// The mixer's frame, the call every track makes every frame: straight to its behaviour.
[[gnu::always_inline]] inline bool GraphData::MixerFrame(const Step& step, const FrameData& info) {
  const auto mixer = static_cast<std::size_t>(step.mixer);
  if (playing_ && !states_[mixer].playing) return StartMixer(step);
  if (states_[mixer].framesIgnored) return true;
  PlayableBehaviour* const b = step.behaviour;
  if (b) {
    try {
      b->ProcessFrame(PlayableView(life_.Life(), step.mixer), info);
    } catch (const std::exception& e) {
      scene::LogError(Describe(step.mixer) + ": frame: " + e.what());
    }
    if (destroyed_) return false;
  }
  if (!b || b->framesIgnored_) states_[mixer].framesIgnored = true;
  return true;
}

// A mixer the player starts: its play, then its frame, each told of the output as it is then.
bool GraphData::StartMixer(const Step& step) {
  Notify(step.mixer, true, FrameData{delta_, 1.0f, Target(step.output)});
  if (destroyed_) return false;
  return MixerFrame(step, FrameData{delta_, 1.0f, Target(step.output)});
}

// A track whose steady windows did not finish it: the rest of its windows, then its mixer.
bool GraphData::FinishTrack(Step& step, int from) {
  if (from < 0) return false;
  if (from < step.windowCount && !ScanWindows(step, from, generation_)) return false;
  return MixerFrame(step, FrameData{delta_, 1.0f, Target(step.output)});
}

// Inline into the evaluation: it runs once per track per frame.
[[gnu::always_inline]] inline bool GraphData::ProcessTrack(Step& step) {
  if (time_ >= step.steadyFrom && time_ <= step.steadyTo) {
    FrameData info{delta_, 1.0f, Target(step.output)};
    const int from = SteadyWindows<false>(step, step.insideMask, info);
    if (from == step.windowCount) {
      info.weight = 1.0f;
      return MixerFrame(step, info);
    }
    return FinishTrack(step, from);
  }
  return FinishTrack(step, 0);
}

// Its loop runs once per track per frame: it starts on a cache line, so that its speed does not
// hang on where the linker happens to put it.
[[gnu::aligned(64)]] void GraphData::Evaluate(double time, double deltaTime, bool playing) {
  ++generation_;
  time_ = time;
  delta_ = deltaTime;
  playing_ = playing;
  if (!scheduled_) Schedule();
  // A behaviour may reshape the graph; the new shape counts from the next evaluation, and the
  // schedule this one runs over stays where it is until it is done.
  struct Running {
    GraphData& graph;
    explicit Running(GraphData& g) : graph(g) { ++graph.evaluating_; }
    ~Running() {
      if (--graph.evaluating_ == 0) graph.retired_.clear();
    }
  } running(*this);
  Step* const steps = schedule_.data();
  const std::size_t count = schedule_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!ProcessTrack(steps[i])) return;
  }
}

void GraphData::Schedule() {
  if (evaluating_ > 0) retired_.push_back(std::move(schedule_));
  schedule_.clear();
  std::vector<char> seen(nodes_.size(), 0);
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    const Output& o = outputs_[i];
    if (o.source >= 0) Visit(o.source, o.port, static_cast<int>(i), seen);
  }
  scheduled_ = true;
}

// Only track mixers are processed; a timeline passes on the input of the port asked for, any
// other node all of its inputs.
void GraphData::Visit(int index, int port, int output, std::vector<char>& seen) {
  if (index < 0 || static_cast<std::size_t>(index) >= nodes_.size()) return;
  const std::vector<Input>& inputs = states_[static_cast<std::size_t>(index)].inputs;
  if (nodes_[static_cast<std::size_t>(index)].kind == Kind::Timeline) {
    if (port < 0 || port >= static_cast<int>(inputs.size())) return;
    const Input& in = inputs[static_cast<std::size_t>(port)];
    Visit(in.node, in.port, output, seen);
    return;
  }
  if (seen[static_cast<std::size_t>(index)]) return;
  seen[static_cast<std::size_t>(index)] = 1;
  if (nodes_[static_cast<std::size_t>(index)].track) {
    const Node& n = nodes_[static_cast<std::size_t>(index)];
    schedule_.push_back({index, output, n.firstWindow, n.windowCount, n.behaviour.get()});
    return;
  }
  for (const Input& in : inputs) Visit(in.node, in.port, output, seen);
}

void GraphData::Notify(int index, bool playing, const FrameData& info) {
  states_[static_cast<std::size_t>(index)].playing = playing;
  if (playing) {
    Call(index, "play", [&](PlayableBehaviour& b) { b.OnBehaviourPlay(NodeHandle(index), info); });
  } else {
    Call(index, "pause",
         [&](PlayableBehaviour& b) { b.OnBehaviourPause(NodeHandle(index), info); });
  }
}

void GraphData::Frame(int index, const FrameData& info) {
  // Behaviours live as long as the graph's storage, which the evaluation's caller keeps.
  PlayableBehaviour* b = nodes_[static_cast<std::size_t>(index)].behaviour.get();
  if (b) {
    Call(index, b, "frame",
         [&](PlayableBehaviour& pb) { pb.ProcessFrame(PlayableView(life_.Life(), index), info); });
  }
  states_[static_cast<std::size_t>(index)].framesIgnored = !b || b->framesIgnored_;
}

void GraphData::PauseAll(double deltaTime) {
  auto keep = shared_from_this();
  static const scene::Ref<scene::Object> none;
  const FrameData info{deltaTime, 0.0f, none};
  for (std::size_t i = 0; i < nodes_.size() && !destroyed_; ++i) {
    SetPlaying(static_cast<int>(i), false, info);
  }
}

void GraphData::Destroy() {
  if (destroyed_) return;
  auto keep = shared_from_this();
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    if (outputs_[i].animation) SetOutputTarget(static_cast<int>(i), {});
  }
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const int index = static_cast<int>(i);
    Call(index, "destroyed", [&](PlayableBehaviour& b) { b.OnPlayableDestroy(NodeHandle(index)); });
  }
  destroyed_ = true;
  life_.Clear();  // handles read invalid from here on
}

void GraphData::BlendInto(int index, anim::Animator& animator) {
  Output& o = outputs_[static_cast<std::size_t>(index)];
  if (o.source < 0) return;
  Pose pose;
  Gather(*this, o.source, o.port, 1.0, pose);
  for (const Pose::Value& v : pose.values) {
    if (v.weight <= 0.0) continue;
    scene::Transform* t =
        v.path->empty() ? &animator.GetTransform() : animator.GetTransform().Find(*v.path);
    if (!t) continue;
    float current = 0.0f;
    if (!anim::ReadAnimatedProperty(*t, *v.property, current)) continue;
    // The base is what the animator wrote this step; when it wrote nothing (the value is still
    // ours), the base stays the one we blended over, so the blend never compounds.
    auto [it, fresh] = o.memos.try_emplace({*v.path, *v.property});
    Memo& memo = it->second;
    if (fresh || current != memo.written) memo.base = current;
    const float w = o.weight * static_cast<float>(std::min(1.0, v.weight));
    const float value = static_cast<float>(v.weighted / v.weight);
    memo.written = (1.0f - w) * memo.base + w * value;
    anim::WriteAnimatedProperty(*t, *v.property, memo.written);
  }
}

}  // namespace engine::timeline
