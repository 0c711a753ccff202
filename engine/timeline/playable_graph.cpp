#include "engine/timeline/playable_graph.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/pose_blenders.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/timeline/graph_data.h"
#include "engine/timeline/timeline_asset.h"

namespace engine::timeline {

void PlayableBehaviour::OnPlayableCreate(Playable) {}
void PlayableBehaviour::OnBehaviourPlay(Playable, const FrameData&) {}
void PlayableBehaviour::ProcessFrame(Playable, const FrameData&) {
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

void Gather(std::vector<GraphData::Node>& nodes, int index, int port, double weight, Pose& pose) {
  if (index < 0 || weight <= 0.0) return;
  const GraphData::Node& n = nodes[static_cast<std::size_t>(index)];
  switch (n.kind) {
    case GraphData::Kind::Timeline:
      if (port >= 0 && port < static_cast<int>(n.inputs.size())) {
        const auto& in = n.inputs[static_cast<std::size_t>(port)];
        Gather(nodes, in.node, in.port, weight, pose);
      }
      return;
    case GraphData::Kind::AnimationMixer:
      for (const auto& in : n.inputs) Gather(nodes, in.node, in.port, weight * in.weight, pose);
      return;
    case GraphData::Kind::AnimationClip: {
      const anim::AnimationClip& clip = *n.animationClip;
      double t = n.time;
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
  GraphData* g = Live(graph_);
  return g && index_ >= 0 && index_ < static_cast<int>(g->Nodes().size()) ? g : nullptr;
}
bool Playable::IsValid() const {
  return Data() != nullptr;
}
PlayableGraph Playable::GetGraph() const {
  return PlayableGraph(graph_);
}
int Playable::GetInputCount() const {
  GraphData* g = Data();
  return g ? static_cast<int>(g->Nodes()[static_cast<std::size_t>(index_)].inputs.size()) : 0;
}
Playable Playable::GetInput(int index) const {
  GraphData* g = Data();
  if (!g || index < 0 || index >= GetInputCount()) return {};
  const int node =
      g->Nodes()[static_cast<std::size_t>(index_)].inputs[static_cast<std::size_t>(index)].node;
  return node < 0 ? Playable() : Playable(graph_, node);
}
float Playable::GetInputWeight(int index) const {
  GraphData* g = Data();
  if (!g || index < 0 || index >= GetInputCount()) return 0.0f;
  return g->Nodes()[static_cast<std::size_t>(index_)]
      .inputs[static_cast<std::size_t>(index)]
      .weight;
}
void Playable::SetInputWeight(int index, float weight) {
  GraphData* g = Data();
  if (!g || index < 0 || index >= GetInputCount()) return;
  g->Nodes()[static_cast<std::size_t>(index_)].inputs[static_cast<std::size_t>(index)].weight =
      weight;
}
int Playable::AddInput(Playable source, int sourcePort, float weight) {
  GraphData* g = Data();
  if (!g) return -1;
  auto& inputs = g->Nodes()[static_cast<std::size_t>(index_)].inputs;
  const int node = source.IsValid() && source.graph_.Data() == g ? source.index_ : -1;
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
double Playable::GetTime() const {
  GraphData* g = Data();
  return g ? g->Nodes()[static_cast<std::size_t>(index_)].time : 0.0;
}
double Playable::GetDuration() const {
  GraphData* g = Data();
  return g ? g->Nodes()[static_cast<std::size_t>(index_)].duration : 0.0;
}
PlayableBehaviour* Playable::GetBehaviour() const {
  GraphData* g = Data();
  return g ? g->Nodes()[static_cast<std::size_t>(index_)].behaviour.get() : nullptr;
}
bool Playable::operator==(const Playable& other) const {
  return index_ == other.index_ && graph_ == other.graph_;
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
}
scene::Ref<scene::Object> PlayableOutput::GetTarget() const {
  GraphData* g = Data();
  return g ? g->Outputs()[static_cast<std::size_t>(index_)].target : scene::Ref<scene::Object>();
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
  n.inputs.resize(static_cast<std::size_t>(std::max(0, inputCount)));
  return g->NodeHandle(g->AddNode(std::move(n)));
}
Playable PlayableGraph::CreateAnimationClipPlayable(
    std::shared_ptr<const anim::AnimationClip> clip) {
  GraphData* g = Data();
  if (!g || !clip) return {};
  GraphData::Node n;
  n.kind = GraphData::Kind::AnimationClip;
  n.duration = clip->length;
  n.animationClip = std::move(clip);
  return g->NodeHandle(g->AddNode(std::move(n)));
}
Playable PlayableGraph::CreateAnimationMixer(int inputCount) {
  GraphData* g = Data();
  if (!g) return {};
  GraphData::Node n;
  n.kind = GraphData::Kind::AnimationMixer;
  n.inputs.resize(static_cast<std::size_t>(std::max(0, inputCount)));
  return g->NodeHandle(g->AddNode(std::move(n)));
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

int GraphData::AddNode(Node node) {
  nodes_.push_back(std::move(node));
  const int index = static_cast<int>(nodes_.size()) - 1;
  if (nodes_.back().behaviour) {
    Call(index, "created", [&](PlayableBehaviour& b) { b.OnPlayableCreate(NodeHandle(index)); });
  }
  return index;
}

int GraphData::AddOutput(Output output) {
  outputs_.push_back(std::move(output));
  return static_cast<int>(outputs_.size()) - 1;
}

void GraphData::SetOutputTarget(int index, const scene::Ref<scene::Object>& target) {
  Output& o = outputs_[static_cast<std::size_t>(index)];
  if (o.animation) {
    if (auto old = scene::RefCast<anim::Animator>(o.target); old && o.blender) {
      old->GetPoseBlenders().Remove(o.blender);
    }
    o.blender = 0;
    o.memos.clear();
    auto animator = scene::RefCast<anim::Animator>(target);
    o.target = animator;
    if (animator) {
      o.blender = animator->GetPoseBlenders().Add([life = life_, index](anim::Animator& a) {
        if (GraphData* g = life.Data()) g->BlendInto(index, a);
      });
    }
    return;
  }
  o.target = target;
}

template <class F>
void GraphData::Call(int node, const char* what, F&& f) {
  PlayableBehaviour* b = nodes_[static_cast<std::size_t>(node)].behaviour.get();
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

void GraphData::Evaluate(double time, double deltaTime, bool playing) {
  auto keep = shared_from_this();  // a behaviour may stop the player
  ++stamp_;
  time_ = time;
  delta_ = deltaTime;
  playing_ = playing;
  for (std::size_t i = 0; i < outputs_.size() && !destroyed_; ++i) {
    const Output& o = outputs_[i];
    if (o.source >= 0) Visit(o.source, o.port, o.target);
  }
}

void GraphData::Visit(int index, int port, const scene::Ref<scene::Object>& target) {
  if (index < 0 || destroyed_) return;
  Node& n = nodes_[static_cast<std::size_t>(index)];
  if (n.kind == Kind::Timeline) {
    if (port < 0 || port >= static_cast<int>(n.inputs.size())) return;
    const Input in = n.inputs[static_cast<std::size_t>(port)];
    Visit(in.node, in.port, target);
    return;
  }
  if (n.stamp == stamp_) return;
  n.stamp = stamp_;
  if (n.track) {
    ProcessTrack(index, target);
    return;
  }
  for (std::size_t i = 0; i < nodes_[static_cast<std::size_t>(index)].inputs.size(); ++i) {
    const Input in = nodes_[static_cast<std::size_t>(index)].inputs[i];
    Visit(in.node, in.port, target);
  }
}

void GraphData::SetPlaying(int index, bool playing, const FrameData& info) {
  Node& n = nodes_[static_cast<std::size_t>(index)];
  if (n.playing == playing) return;
  n.playing = playing;
  if (playing) {
    Call(index, "play", [&](PlayableBehaviour& b) { b.OnBehaviourPlay(NodeHandle(index), info); });
  } else {
    Call(index, "pause",
         [&](PlayableBehaviour& b) { b.OnBehaviourPause(NodeHandle(index), info); });
  }
}

void GraphData::ProcessTrack(int mixer, const scene::Ref<scene::Object>& target) {
  const std::size_t count = nodes_[static_cast<std::size_t>(mixer)].inputs.size();
  FrameData info{delta_, 1.0f, target};
  for (std::size_t i = 0; i < count && !destroyed_; ++i) {
    Input& in = nodes_[static_cast<std::size_t>(mixer)].inputs[i];
    if (in.node < 0 || !in.clip) continue;
    const bool inside = time_ >= in.start && time_ <= in.end;
    if (!inside && !in.inside) continue;
    in.inside = inside;
    const int index = in.node;
    Node& clipNode = nodes_[static_cast<std::size_t>(index)];
    const TimelineClip& clip = *clipNode.clip;
    in.weight = inside ? clip.WeightAt(time_ - clip.start) : 0.0f;
    clipNode.time = std::clamp(time_ - clip.start, 0.0, clip.duration);
    info.weight = in.weight;
    if (playing_ || !inside) SetPlaying(index, inside && playing_, info);
    if (inside && !destroyed_) Frame(index, info);
  }
  if (destroyed_) return;
  info.weight = 1.0f;
  if (playing_) SetPlaying(mixer, true, info);
  if (!destroyed_) Frame(mixer, info);
}

void GraphData::Frame(int index, const FrameData& info) {
  const PlayableBehaviour* b = nodes_[static_cast<std::size_t>(index)].behaviour.get();
  if (!b || b->framesIgnored_) return;
  Call(index, "frame", [&](PlayableBehaviour& pb) { pb.ProcessFrame(NodeHandle(index), info); });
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
  Gather(nodes_, o.source, o.port, 1.0, pose);
  for (const Pose::Value& v : pose.values) {
    if (v.weight <= 0.0) continue;
    scene::Transform* t =
        v.path->empty() ? &animator.GetTransform() : animator.GetTransform().Find(*v.path);
    if (!t) continue;
    float current = 0.0f;
    if (!anim::ReadAnimatedProperty(t->GetGameObject(), *v.property, current)) continue;
    // The base is what the animator wrote this step; when it wrote nothing (the value is still
    // ours), the base stays the one we blended over, so the blend never compounds.
    auto [it, fresh] = o.memos.try_emplace({*v.path, *v.property});
    Memo& memo = it->second;
    if (fresh || current != memo.written) memo.base = current;
    const float w = o.weight * static_cast<float>(std::min(1.0, v.weight));
    const float value = static_cast<float>(v.weighted / v.weight);
    memo.written = (1.0f - w) * memo.base + w * value;
    anim::WriteAnimatedProperty(t->GetGameObject(), *v.property, memo.written);
  }
}

}  // namespace engine::timeline
