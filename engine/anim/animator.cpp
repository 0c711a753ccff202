/*
 * Steps the enabled animators of a world in its Animation phase and turns their state machines
 * into poses, events and root motion. A step moves the layers' playheads, fires the clip events
 * they passed, tries transitions and calls state behaviours; after that it samples one pose from
 * all layers and works out the root motion. Parameters of every type are floats in one list, read
 * by conditions, blend trees and state speeds. Events and behaviours can call back into the
 * animator, so a layer's generation number, raised by Play and by transitions, tells running code
 * that its state was replaced.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_controller.h"
#include "engine/anim/blend_tree.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "engine/ui/ui_event.h"

namespace engine::anim {

namespace {

// The enabled animators of one world, advanced in its Animation phase.
class AnimatorSystem final : public scene::Object {
 public:
  // Finds the world's system or creates one. The world takes ownership, while the registry holds
  // plain pointers that the destructor removes.
  static AnimatorSystem& For(scene::World& world) {
    for (AnimatorSystem* s : Registry()) {
      if (s->world_ == &world) return *s;
    }
    auto owned = std::make_unique<AnimatorSystem>(world);
    AnimatorSystem& s = *owned;
    world.AdoptAsset(std::move(owned));
    return s;
  }
  explicit AnimatorSystem(scene::World& world) : world_(&world) {
    Registry().push_back(this);
    hook_ = world.Loop().Add(
        scene::Phase::Animation, "Animators", [this] { Tick(); }, -10);
  }
  ~AnimatorSystem() override { std::erase(Registry(), this); }
  void Add(Animator* a) {
    // Enabling twice must not add a second entry, or the animator would advance twice per frame.
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end())
      animators_.emplace_back(a);
  }
  void Remove(Animator* a) {
    auto it = std::find(animators_.begin(), animators_.end(), scene::Ref<Animator>(a));
    if (it == animators_.end()) return;
    if (ticking_) {
      *it = nullptr;  // dropped after the tick, so the loop's indices hold
    } else {
      animators_.erase(it);
    }
  }

 private:
  static std::vector<AnimatorSystem*>& Registry() {
    static std::vector<AnimatorSystem*> all;
    return all;
  }
  void Tick() {
    const auto& time = world_->GetTime();
    // Animators enabled during the tick are appended and wait for the next one.
    const std::size_t count = animators_.size();
    ticking_ = true;
    for (std::size_t i = 0; i < count; ++i) {
      // Goes by index and takes the pointer out first, because an update may enable other
      // animators and make the vector reallocate.
      Animator* a = animators_[i].Get();
      if (!a || !a->IsActiveAndEnabled()) continue;
      a->Update(a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? time.UnscaledDeltaTime()
                                                                    : time.DeltaTime());
    }
    ticking_ = false;
    // Removes the entries nulled by Remove during the tick along with animators that were
    // destroyed.
    std::erase_if(animators_, [](const scene::Ref<Animator>& a) { return !a; });
  }
  scene::World* world_;
  std::vector<scene::Ref<Animator>> animators_;
  bool ticking_ = false;
  scene::PhaseRegistration hook_;
};

}  // namespace

void RegisterAnimTypes(serial::TypeRegistry& registry) {
  registry.Register<Animator>("Animator");
}

void Animator::DeclareFields(serial::Fields<Animator>& f) {
  f.Add("controller", &Animator::controllerPath_).Add("updateMode", &Animator::updateMode_);
}

void Animator::Awake() {
  // A controller set before Awake wins over the serialized path.
  if (controller_ || controllerPath_.empty()) return;
  auto c = GetWorld().GetResources().Load<AnimatorController>(controllerPath_);
  if (!c) {
    scene::LogError("Animator on '" + GetGameObject().Path() + "': controller '" + controllerPath_ +
                    "' does not load");
    return;
  }
  SetController(c.Get());
}

void Animator::OnEnable() {
  AnimatorSystem::For(GetWorld()).Add(this);
}
void Animator::OnDisable() {
  AnimatorSystem::For(GetWorld()).Remove(this);
}

// Resets everything even when given the controller already in use: playheads return to the default
// states, parameters to their default values, and behaviour instances and curve bindings are
// dropped.
void Animator::SetController(const AnimatorController* controller) {
  controller_ = controller;
  layers_.clear();
  values_.clear();
  behaviours_.Clear();
  bindings_.Clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters) values_.push_back({p.hash, p.defaultValue});
  EnsureLayers();
}

void Animator::EnsureLayers() {
  if (!controller_ || !layers_.empty()) return;
  for (const auto& l : controller_->layers) {
    LayerState s;
    // State -1 marks a layer without states; updating, sampling and state queries all skip it.
    s.now.state = l.states.empty() ? -1 : l.defaultState;
    s.weight = l.defaultWeight;
    layers_.push_back(s);
  }
}

// The share of the current state in a cross-fade; the state being left gets the rest. With 0.1 s
// of a 0.4 s fade gone it is 0.25, leaving 0.75 for the old state.
float Animator::LayerState::CurrentWeight() const {
  if (fading.state < 0 || fadeDuration <= 0.0f) return 1.0f;
  return std::clamp(fade / fadeDuration, 0.0f, 1.0f);
}

// Does no range check: callers first make sure that the layer exists and the state is not
// negative.
const State& Animator::StateOf(int layer, int state) const {
  return controller_->layers[static_cast<std::size_t>(layer)]
      .states[static_cast<std::size_t>(state)];
}

// Cuts straight to the state, dropping any running fade. Only the playhead moves here; the pose
// follows at the next update. Playing the current state restarts it.
void Animator::Play(int hash, int layer, float normalizedTime) {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return;
  const Layer& l = controller_->layers[static_cast<std::size_t>(layer)];
  const int index = l.FindState(hash);
  if (index < 0) {
    scene::LogWarning("Animator on '" + GetGameObject().Path() + "': no state " +
                      std::to_string(hash) + " on layer " + std::to_string(layer));
    return;
  }
  LayerState& s = layers_[static_cast<std::size_t>(layer)];
  const State& state = l.states[static_cast<std::size_t>(index)];
  const float start = std::max(0.0f, normalizedTime);
  // Sets both clocks, since a clip is read by seconds and a blend by phase. Starting a 2 s clip at
  // 0.25 gives time 0.5 and phase 0.25; without a clip the time stays 0.
  s.now = {index, start * (state.clip ? state.clip->length : 0.0f), start};
  s.fading = {};
  s.left = {};
  s.fresh = true;
  // Tells an update that is in the middle of this layer to leave the newly played state alone.
  ++s.generation;
}

void Animator::Play(const std::string& name, int layer, float normalizedTime) {
  Play(StringToHash(name), layer, normalizedTime);
}

bool Animator::HasState(int layer, int hash) const {
  return controller_ && layer >= 0 && layer < static_cast<int>(controller_->layers.size()) &&
         controller_->layers[static_cast<std::size_t>(layer)].FindState(hash) >= 0;
}

// Reports the incoming state from the moment a cross-fade starts, because the transition has
// already made it current. Gives a zeroed result when there is no such layer or state.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
  const LayerState& s = layers_[static_cast<std::size_t>(layer)];
  if (s.now.state < 0) return info;
  const State& st = StateOf(layer, s.now.state);
  info.shortNameHash = st.hash;
  info.length = st.blendTree ? BlendLength(st) : st.clip ? st.clip->length : 0.0f;
  info.normalizedTime = NormalizedTime(st, s.now);
  return info;
}

float* Animator::Value(int hash) {
  for (auto& [h, v] : values_) {
    if (h == hash) return &v;
  }
  return nullptr;
}

float Animator::ValueOf(int hash) const {
  for (const auto& [h, v] : values_) {
    if (h == hash) return v;
  }
  return 0.0f;
}

void Animator::Write(int hash, float value) {
  if (float* v = Value(hash)) *v = value;
}

// The trigger stays set until a transition that tests it is taken or it is reset, so setting it
// twice before then counts once.
void Animator::SetTrigger(int hash) {
  Write(hash, 1.0f);
}
void Animator::SetTrigger(const std::string& name) {
  SetTrigger(StringToHash(name));
}
void Animator::ResetTrigger(int hash) {
  Write(hash, 0.0f);
}
void Animator::ResetTrigger(const std::string& name) {
  ResetTrigger(StringToHash(name));
}
void Animator::SetBool(int hash, bool value) {
  Write(hash, value ? 1.0f : 0.0f);
}
void Animator::SetInteger(int hash, int value) {
  Write(hash, static_cast<float>(value));
}
void Animator::SetFloat(int hash, float value) {
  Write(hash, value);
}
bool Animator::GetBool(int hash) const {
  return ValueOf(hash) != 0.0f;
}
// Truncates toward zero: a float parameter of 2.7 reads as 2.
int Animator::GetInteger(int hash) const {
  return static_cast<int>(ValueOf(hash));
}
float Animator::GetFloat(int hash) const {
  return ValueOf(hash);
}

void Animator::Update(float dt) {
  // Events and behaviours run inside Step and may destroy this animator, so the blenders run only
  // if it is still there.
  scene::Ref<Animator> alive(this);
  Step(dt);
  if (alive) poseBlenders_.Run(*this);
}

void Animator::Step(float dt) {
  if (!controller_) return;
  EnsureLayers();
  ++updating_;
  scene::Ref<Animator> self(this);
  // All layers advance before any pose is sampled, so callbacks still see the objects in their
  // previous pose. The layer count is read again on each pass because a callback may swap the
  // controller.
  for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
    UpdateLayer(i, dt * speed_);
    if (!self || !controller_) break;
    RunStateBehaviours(i);
    if (!self || !controller_) break;
  }
  --updating_;
  if (!self || !controller_) return;
  SamplePose();
  // Passes the unscaled time: the method applies the playback speed itself and hands the receiver
  // the plain delta.
  ApplyRootMotion(dt);
}

// A speed parameter the controller lacks reads as 0 and so freezes the state.
float Animator::StateSpeed(const State& s) const {
  return s.speedParameterActive ? s.speed * ValueOf(s.speedParameter) : s.speed;
}

// A blend's length is the weighted sum of its children's lengths: 1 s at weight 0.75 and 2 s at
// 0.25 give 1.25 s. Children without a clip add nothing.
float Animator::BlendLength(const State& s) const {
  if (!s.blendTree) return s.clip ? s.clip->length : 0.0f;
  float length = 0.0f;
  for (const auto& [child, weight] : s.blendTree->WeightsAt(ValueOf(s.blendTree->parameter))) {
    const auto& clip = s.blendTree->children[static_cast<std::size_t>(child)].clip;
    if (clip) length += clip->length * weight;
  }
  return length;
}

void Animator::Advance(const State& s, Playhead& head, float dt) const {
  const float step = dt * StateSpeed(s);
  head.time += step;
  if (s.blendTree) {
    const float length = BlendLength(s);
    // Phase is accumulated rather than computed as time over length, because the length changes
    // with the blend parameter and the motion would jump. With a length of 1.25 s, a 0.1 s step
    // adds 0.08.
    if (length > 0.0f) head.phase += step / length;
  } else if (s.clip && !s.clip->loop) {
    // A clip that does not loop stops at its end, while a looping one keeps counting up and is
    // wrapped only when sampled.
    head.time = std::min(head.time, s.clip->length);
  }
}

// Not wrapped: a looping 2 s clip at 5 s gives 2.5. A state with no clip or an empty one counts as
// finished at 1, so exit times up to 1 pass at once.
float Animator::NormalizedTime(const State& s, const Playhead& head) const {
  if (s.blendTree) return head.phase;
  const float length = s.clip ? s.clip->length : 0.0f;
  return length > 0.0f ? head.time / length : 1.0f;
}

glm::vec3 Animator::RootVelocity(const State& s, const Playhead& head) const {
  if (s.blendTree) return s.blendTree->RootSpeedAt(ValueOf(s.blendTree->parameter)) * StateSpeed(s);
  if (!s.clip) return glm::vec3(0.0f);
  // A clip that does not loop carries its body only until it ends.
  if (!s.clip->loop && head.time >= s.clip->length) return glm::vec3(0.0f);
  return s.clip->rootSpeed * StateSpeed(s);
}

// Uses layer 0 only and takes the velocity of the state playing at the end of the step for the
// whole step. The transform itself is not moved here; that is left to the receiver.
void Animator::ApplyRootMotion(float dt) {
  deltaPosition_ = glm::vec3(0.0f);
  if (!layers_.empty() && layers_.front().now.state >= 0) {
    const LayerState& base = layers_.front();
    const float w = base.CurrentWeight();
    glm::vec3 velocity = RootVelocity(StateOf(0, base.now.state), base.now) * w;
    if (base.fading.state >= 0 && w < 1.0f)
      velocity += RootVelocity(StateOf(0, base.fading.state), base.fading) * (1.0f - w);
    // With a root speed of 2 along z, a step of 0.5 s and playback speed 1, the change is 1 unit
    // along the object's own z axis.
    deltaPosition_ = GetTransform().Rotation() * (velocity * (dt * speed_));
  }
  rootPosition_ = GetTransform().Position() + deltaPosition_;
  if (rootMotion_) rootMotion_(deltaPosition_, dt);
}

void Animator::UpdateLayer(int index, float dt) {
  LayerState& ls = layers_[static_cast<std::size_t>(index)];
  if (ls.now.state < 0) return;
  if (ls.fading.state >= 0) {
    // The state being left keeps moving during the fade but fires no events and tries no
    // transitions.
    Advance(StateOf(index, ls.fading.state), ls.fading, dt);
    ls.fade += dt;
    if (ls.fade >= ls.fadeDuration) ls.fading = {};
  }
  const State& state = StateOf(index, ls.now.state);
  // Remembered before the events run, so that a Play made by one of them can be noticed
  // afterwards.
  const int generation = ls.generation;
  const float from = ls.now.time;
  const bool inclusive = ls.fresh;
  ls.fresh = false;
  Advance(state, ls.now, dt);
  FireEvents(index, state, from, ls.now.time, inclusive);
  // An event may have played another state (through a nested Update); that one stands.
  if (layers_[static_cast<std::size_t>(index)].generation != generation) return;
  // Runs after the events, so parameters they set count in this same update. At most one
  // transition is taken per call, and the new state first advances on the next update.
  TryTransition(index);
}

void Animator::SampleClip(const AnimationClip& clip, float time, float weight, Pose& pose) {
  float t = time;
  if (clip.loop && clip.length > 0.0f) t = std::fmod(time, clip.length);
  auto& targets = bindings_.targets[&clip];
  // Sizes the bindings on the clip's first use; the fresh entries have null targets and are looked
  // up below.
  if (targets.size() != clip.curves.size()) targets.assign(clip.curves.size(), {});
  for (std::size_t i = 0; i < clip.curves.size(); ++i) {
    const Curve& c = clip.curves[i];
    Bindings::Binding& b = targets[i];
    if (!b.target) {
      b.target = c.path.empty() ? &GetTransform() : GetTransform().Find(c.path);
      // A target that is not found is looked up again at each sample, so a child added later gets
      // picked up.
      if (!b.target) continue;
      if (std::find(bindings_.held.begin(), bindings_.held.end(),
                    scene::Ref<scene::Transform>(b.target)) == bindings_.held.end())
        bindings_.held.emplace_back(b.target);
    }
    pose.Add(*b.target, c.propertyIndex, c.Evaluate(t, b.key), weight);
  }
}

void Animator::SampleMotion(const State& s, const Playhead& head, float weight, Pose& pose) {
  if (s.clip) {
    SampleClip(*s.clip, head.time, weight, pose);
    return;
  }
  if (!s.blendTree) return;
  // The motions of a blend run in step: each at the blend's phase of its own length, looped.
  const float phase = head.phase - std::floor(head.phase);
  // Each child clip is read at the shared phase: at 0.3, a 2 s clip is sampled at 0.6 s and a 1 s
  // clip at 0.3 s.
  for (const auto& [child, w] : s.blendTree->WeightsAt(ValueOf(s.blendTree->parameter))) {
    const auto& clip = s.blendTree->children[static_cast<std::size_t>(child)].clip;
    if (clip) SampleClip(*clip, phase * clip->length, weight * w, pose);
  }
}

void Animator::SamplePose() {
  for (const auto& target : bindings_.held) {
    if (!target) {
      // Bindings hold raw pointers, so one destroyed target drops them all and SampleClip finds
      // them anew. The loop must end here because its own list has just been emptied.
      bindings_.Clear();
      break;
    }
  }
  pose_.Clear();
  for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
    LayerState& ls = layers_[static_cast<std::size_t>(i)];
    if (ls.now.state < 0) continue;
    // The base layer always counts in full.
    const float layerWeight = i == 0 ? 1.0f : ls.weight;
    // A transition without duration has no fade, so the old state's final pose is laid down once
    // beneath the new state's. Otherwise its last step would never show on properties that the new
    // state does not drive.
    if (ls.left.state >= 0) {
      layerPose_.Clear();
      SampleMotion(StateOf(i, ls.left.state), ls.left, 1.0f, layerPose_);
      pose_.Overlay(layerPose_, layerWeight);
      ls.left = {};
    }
    layerPose_.Clear();
    const float w = ls.CurrentWeight();
    SampleMotion(StateOf(i, ls.now.state), ls.now, w, layerPose_);
    if (ls.fading.state >= 0 && w < 1.0f)
      SampleMotion(StateOf(i, ls.fading.state), ls.fading, 1.0f - w, layerPose_);
    pose_.Overlay(layerPose_, layerWeight);
  }
  // Writes to the objects once, after all layers are combined.
  pose_.Apply();
}

// Fires events in the stretch just played, leaving out its start and including its end, so an
// event on the border between two updates fires once. A freshly entered state includes the start
// too, or events at time 0 would be lost. Blend trees fire none.
void Animator::FireEvents(int layer, const State& s, float from, float to, bool inclusive) {
  if (!s.clip || s.clip->events.empty()) return;
  const float length = s.clip->length;
  const int generation = layers_[static_cast<std::size_t>(layer)].generation;
  scene::Ref<Animator> self(this);
  auto due = [&](float t) {
    if (s.clip->loop && length > 0.0f) {
      // Times past the first loop come round again each loop.
      for (float base = std::floor(from / length) * length; base <= to; base += length) {
        const float at = base + t;
        // In a looping 1 s clip, a step from 0.9 to 1.3 finds an event at 0.25 in the second
        // round, at 1.25. An event fires at most once per step, even when the step spans several
        // loops.
        if ((inclusive ? at >= from : at > from) && at <= to) return true;
      }
      return false;
    }
    return (inclusive ? t >= from : t > from) && t <= to;
  };
  const auto events = s.clip->events;  // the clip outlives a callback that swaps controllers
  for (const ClipEvent& e : events) {
    if (!due(e.time)) continue;
    if (!ui::InvokeOnObject(GetGameObject(), e.function, e.argument)) {
      scene::LogError(s.clip->file + ": no component of '" + GetGameObject().Path() +
                      "' has the method '" + e.function + "'");
    }
    if (!self || !IsActiveAndEnabled() ||
        layers_[static_cast<std::size_t>(layer)].generation != generation) {
      return;
    }
  }
}

// A parameter the controller lacks reads as 0, so IfNot holds for it and If does not.
bool Animator::ConditionHolds(const Condition& c) const {
  const float v = ValueOf(c.parameter);
  switch (c.mode) {
    case ConditionMode::If:
      return v != 0.0f;
    case ConditionMode::IfNot:
      return v == 0.0f;
    case ConditionMode::Greater:
      return v > c.threshold;
    case ConditionMode::Less:
      return v < c.threshold;
    case ConditionMode::Equals:
      return v == c.threshold;
    case ConditionMode::NotEqual:
      return v != c.threshold;
  }
  return false;
}

bool Animator::TryTransition(int index) {
  LayerState& ls = layers_[static_cast<std::size_t>(index)];
  const State& state = StateOf(index, ls.now.state);
  const float normalized = NormalizedTime(state, ls.now);
  // List order is priority: the first transition that passes is taken.
  for (const Transition& t : state.transitions) {
    // An exit time of 0.9 on a 2 s clip passes from 1.8 s on. As normalized time does not wrap, it
    // keeps passing in later loops.
    if (t.hasExitTime && normalized < t.exitTime) continue;
    // With neither an exit time nor a condition, a transition is never taken.
    if (!t.hasExitTime && t.conditions.empty()) continue;
    if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                     [&](const Condition& c) { return ConditionHolds(c); }))
      continue;
    // Triggers are cleared only after all conditions hold, so one that waits on another condition
    // stays set.
    for (const Condition& c : t.conditions) {
      const Parameter* p = controller_->FindParameter(c.parameter);
      if (p && p->type == ParameterType::Trigger) Write(c.parameter, 0.0f);  // consumed
    }
    // A timed transition keeps the old playhead to fade from, an instant one keeps it for a last
    // pose. If a fade was already running, the state it was leaving is dropped.
    ls.fading = t.duration > 0.0f ? ls.now : Playhead{};
    ls.left = t.duration > 0.0f ? Playhead{} : ls.now;
    ls.fade = 0.0f;
    ls.fadeDuration = t.duration;
    ls.now = {t.to, 0.0f, 0.0f};
    ls.fresh = true;
    ++ls.generation;
    return true;
  }
  return false;
}

// Lists the controller's definitions with their default values; the current values are held in
// values_.
const std::vector<Parameter>& Animator::Parameters() const {
  static const std::vector<Parameter> none;
  return controller_ ? controller_->parameters : none;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
  return layers_[static_cast<std::size_t>(layer)].weight;
}

// The weight is not clamped, and for layer 0 it is stored but has no effect on the pose.
void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return;
  layers_[static_cast<std::size_t>(layer)].weight = weight;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const LayerState& s = layers_[static_cast<std::size_t>(layer)];
  if (s.now.state < 0) return {};
  const State& st = StateOf(layer, s.now.state);
  std::vector<AnimatorClipInfo> infos;
  // A single clip reports weight 1 even during a cross-fade, and the state being left is not
  // listed.
  if (st.clip) infos.push_back({st.clip->Name(), 1.0f});
  if (st.blendTree) {
    for (const auto& [child, w] : st.blendTree->WeightsAt(ValueOf(st.blendTree->parameter))) {
      const auto& clip = st.blendTree->children[static_cast<std::size_t>(child)].clip;
      if (clip) infos.push_back({clip->Name(), w});
    }
  }
  return infos;
}

void Animator::RunStateBehaviours(int layer) {
  LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  if (ls.now.state < 0) return;
  const State& st = StateOf(layer, ls.now.state);
  if (st.behaviours.empty()) return;
  // Starts at -1 against generation 0, so the default state is entered too. A state that restarts
  // has a new generation and is entered again.
  const bool entering = ls.enteredGeneration != ls.generation;
  // Recorded before the calls, so an Update made from inside a behaviour does not enter the same
  // visit twice.
  ls.enteredGeneration = ls.generation;
  const int generation = ls.generation;
  // Taken once, so all behaviours in the list get the same figures.
  const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layer);
  scene::Ref<Animator> self(this);
  const AnimatorController* controller = controller_;
  auto& list = behaviours_.Of(*controller_, layer, ls.now.state);
  for (const auto& b : list) {
    if (entering) {
      b->OnStateEnter(*this, info, layer);
    } else {
      b->OnStateUpdate(*this, info, layer);
    }
    // A behaviour may have played another state or swapped the controller; that stands.
    if (!self || controller_ != controller ||
        layers_[static_cast<std::size_t>(layer)].generation != generation) {
      return;
    }
  }
}

}  // namespace engine::anim
