#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_controller.h"
#include "engine/anim/blend_tree.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine::anim {

namespace {

// The enabled animators of one world, advanced in its Animation phase.
class AnimatorSystem final : public scene::Object {
 public:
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
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end())
      animators_.emplace_back(a);
  }
  void Remove(Animator* a) { std::erase(animators_, scene::Ref<Animator>(a)); }

 private:
  static std::vector<AnimatorSystem*>& Registry() {
    static std::vector<AnimatorSystem*> all;
    return all;
  }
  void Tick() {
    const auto& time = world_->GetTime();
    const auto list = animators_;
    for (const auto& a : list) {
      if (!a || !a->IsActiveAndEnabled()) continue;
      a->Update(a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? time.UnscaledDeltaTime()
                                                                    : time.DeltaTime());
    }
  }
  scene::World* world_;
  std::vector<scene::Ref<Animator>> animators_;
  scene::PhaseRegistration hook_;
};

void SetProperty(scene::GameObject& go, const std::string& property, float v) {
  auto axis = [&](char c) {
    return c == 'x' || c == 'r' ? 0 : c == 'y' || c == 'g' ? 1 : c == 'z' || c == 'b' ? 2 : 3;
  };
  const int i = axis(property.back());
  if (property == "CanvasGroup.alpha") {
    if (auto g = go.GetComponent<ui::CanvasGroup>()) g->SetAlpha(v);
  } else if (property.starts_with("Transform.localScale")) {
    glm::vec3 s = go.GetTransform().LocalScale();
    s[i] = v;
    go.GetTransform().SetLocalScale(s);
  } else if (property.starts_with("RectTransform.anchoredPosition")) {
    if (auto r = go.GetComponent<ui::RectTransform>()) {
      glm::vec2 p = r->AnchoredPosition();
      p[i] = v;
      r->SetAnchoredPosition(p);
    }
  } else if (property.starts_with("RectTransform.sizeDelta")) {
    if (auto r = go.GetComponent<ui::RectTransform>()) {
      glm::vec2 p = r->SizeDelta();
      p[i] = v;
      r->SetSizeDelta(p);
    }
  } else if (property.starts_with("Graphic.color")) {
    if (auto g = go.GetComponent<ui::Graphic>()) {
      glm::vec4 c = g->GetColor().ToVec4();
      c[i] = v;
      g->SetColor(render::Color(c));
    }
  } else if (property == "GameObject.active") {
    go.SetActive(v > 0.5f);
  }
}

}  // namespace

void RegisterAnimTypes(serial::TypeRegistry& registry) {
  registry.Register<Animator>("Animator");
}

void Animator::DeclareFields(serial::Fields<Animator>& f) {
  f.Add("controller", &Animator::controllerPath_).Add("updateMode", &Animator::updateMode_);
}

void Animator::Awake() {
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

void Animator::SetController(const AnimatorController* controller) {
  controller_ = controller;
  layers_.clear();
  values_.clear();
  behaviours_.Clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters) values_.push_back({p.hash, p.defaultValue});
  EnsureLayers();
}

void Animator::EnsureLayers() {
  if (!controller_ || !layers_.empty()) return;
  for (const auto& l : controller_->layers) {
    LayerState s;
    s.state = l.states.empty() ? -1 : l.defaultState;
    s.weight = l.defaultWeight;
    layers_.push_back(s);
  }
}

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
  s.state = index;
  const auto& clip = l.states[static_cast<std::size_t>(index)].clip;
  s.time = std::max(0.0f, normalizedTime) * (clip ? clip->length : 0.0f);
  s.fresh = true;
  ++s.generation;
}

void Animator::Play(const std::string& name, int layer, float normalizedTime) {
  Play(StringToHash(name), layer, normalizedTime);
}

bool Animator::HasState(int layer, int hash) const {
  return controller_ && layer >= 0 && layer < static_cast<int>(controller_->layers.size()) &&
         controller_->layers[static_cast<std::size_t>(layer)].FindState(hash) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
  const LayerState& s = layers_[static_cast<std::size_t>(layer)];
  if (s.state < 0) return info;
  const State& st = controller_->layers[static_cast<std::size_t>(layer)]
                        .states[static_cast<std::size_t>(s.state)];
  info.shortNameHash = st.hash;
  info.length = st.clip ? st.clip->length : 0.0f;
  info.normalizedTime = info.length > 0.0f ? s.time / info.length : 1.0f;
  return info;
}

float& Animator::Value(int hash) {
  for (auto& [h, v] : values_) {
    if (h == hash) return v;
  }
  values_.push_back({hash, 0.0f});
  return values_.back().second;
}

float Animator::ValueOf(int hash) const {
  for (const auto& [h, v] : values_) {
    if (h == hash) return v;
  }
  return 0.0f;
}

void Animator::SetTrigger(int hash) {
  Value(hash) = 1.0f;
}
void Animator::SetTrigger(const std::string& name) {
  SetTrigger(StringToHash(name));
}
void Animator::ResetTrigger(int hash) {
  Value(hash) = 0.0f;
}
void Animator::ResetTrigger(const std::string& name) {
  ResetTrigger(StringToHash(name));
}
void Animator::SetBool(int hash, bool value) {
  Value(hash) = value ? 1.0f : 0.0f;
}
void Animator::SetInteger(int hash, int value) {
  Value(hash) = static_cast<float>(value);
}
void Animator::SetFloat(int hash, float value) {
  Value(hash) = value;
}
bool Animator::GetBool(int hash) const {
  return ValueOf(hash) != 0.0f;
}
int Animator::GetInteger(int hash) const {
  return static_cast<int>(ValueOf(hash));
}
float Animator::GetFloat(int hash) const {
  return ValueOf(hash);
}

void Animator::Update(float dt) {
  scene::Ref<Animator> alive(this);
  Step(dt);
  if (alive) poseBlenders_.Run(*this);
}

void Animator::Step(float dt) {
  if (!controller_) return;
  EnsureLayers();
  ++updating_;
  scene::Ref<Animator> self(this);
  for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
    UpdateLayer(i, dt * speed_);
    if (!self || !controller_) break;
    RunStateBehaviours(i);
    if (!self || !controller_) break;
  }
  --updating_;
  if (self && controller_) ApplyRootMotion(dt);
}

float Animator::StateSpeed(const State& s) const {
  return s.speedParameterActive ? s.speed * ValueOf(s.speedParameter) : s.speed;
}

void Animator::ApplyRootMotion(float dt) {
  deltaPosition_ = glm::vec3(0.0f);
  if (layers_.empty() || layers_.front().state < 0) return;
  const State& state =
      controller_->layers.front().states[static_cast<std::size_t>(layers_.front().state)];
  if (state.blendTree) {
    const glm::vec3 local = state.blendTree->RootSpeedAt(ValueOf(state.blendTree->parameter)) *
                            (dt * speed_ * StateSpeed(state));
    deltaPosition_ = GetTransform().Rotation() * local;
  }
  if (rootMotion_) rootMotion_(deltaPosition_, dt);
}

void Animator::UpdateLayer(int index, float dt) {
  LayerState& ls = layers_[static_cast<std::size_t>(index)];
  if (ls.state < 0) return;
  const Layer& layer = controller_->layers[static_cast<std::size_t>(index)];
  const State& state = layer.states[static_cast<std::size_t>(ls.state)];
  const int generation = ls.generation;
  const float from = ls.time;
  const bool inclusive = ls.fresh;
  ls.fresh = false;
  ls.time += dt * StateSpeed(state);
  const float length = state.clip ? state.clip->length : 0.0f;
  if (state.clip && !state.clip->loop) ls.time = std::min(ls.time, length);
  Sample(state, ls.time);
  FireEvents(index, state, from, ls.time, inclusive);
  // An event may have played another state (through a nested Update); that one stands.
  if (layers_[static_cast<std::size_t>(index)].generation != generation) return;
  if (TryTransition(index)) {
    LayerState& now = layers_[static_cast<std::size_t>(index)];
    Sample(layer.states[static_cast<std::size_t>(now.state)], now.time);
  }
}

void Animator::Sample(const State& s, float time) {
  const AnimationClip* clip = s.clip.get();
  // A blend shows the curves of its strongest motion, looped.
  if (!clip && s.blendTree) {
    const int i = s.blendTree->Dominant(ValueOf(s.blendTree->parameter));
    if (i >= 0) clip = s.blendTree->children[static_cast<std::size_t>(i)].clip.get();
  }
  if (!clip) return;
  float t = time;
  if ((clip->loop || s.blendTree) && clip->length > 0.0f) t = std::fmod(time, clip->length);
  for (const Curve& c : clip->curves) {
    scene::Transform* target = c.path.empty() ? &GetTransform() : GetTransform().Find(c.path);
    if (!target) continue;
    SetProperty(target->GetGameObject(), c.property, c.Evaluate(t));
  }
}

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

bool Animator::TryTransition(int index) {
  LayerState& ls = layers_[static_cast<std::size_t>(index)];
  const Layer& layer = controller_->layers[static_cast<std::size_t>(index)];
  const State& state = layer.states[static_cast<std::size_t>(ls.state)];
  const float length = state.clip ? state.clip->length : 0.0f;
  const float normalized = length > 0.0f ? ls.time / length : 1.0f;
  for (const Transition& t : state.transitions) {
    if (t.hasExitTime && normalized < t.exitTime) continue;
    if (!t.hasExitTime && t.conditions.empty()) continue;
    bool ok = true;
    for (const Condition& c : t.conditions) {
      const float v = ValueOf(c.parameter);
      switch (c.mode) {
        case ConditionMode::If:
          ok = v != 0.0f;
          break;
        case ConditionMode::IfNot:
          ok = v == 0.0f;
          break;
        case ConditionMode::Greater:
          ok = v > c.threshold;
          break;
        case ConditionMode::Less:
          ok = v < c.threshold;
          break;
        case ConditionMode::Equals:
          ok = v == c.threshold;
          break;
        case ConditionMode::NotEqual:
          ok = v != c.threshold;
          break;
      }
      if (!ok) break;
    }
    if (!ok) continue;
    for (const Condition& c : t.conditions) {
      const Parameter* p = controller_->FindParameter(c.parameter);
      if (p && p->type == ParameterType::Trigger) Value(c.parameter) = 0.0f;  // consumed
    }
    ls.state = t.to;
    ls.time = 0.0f;
    ls.fresh = true;
    ++ls.generation;
    return true;
  }
  return false;
}

const std::vector<Parameter>& Animator::Parameters() const {
  static const std::vector<Parameter> none;
  return controller_ ? controller_->parameters : none;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
  return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return;
  layers_[static_cast<std::size_t>(layer)].weight = weight;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const LayerState& s = layers_[static_cast<std::size_t>(layer)];
  if (s.state < 0) return {};
  const State& st = controller_->layers[static_cast<std::size_t>(layer)]
                        .states[static_cast<std::size_t>(s.state)];
  if (!st.clip) return {};
  return {AnimatorClipInfo{st.clip->Name(), 1.0f}};
}

void Animator::RunStateBehaviours(int layer) {
  LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  if (ls.state < 0) return;
  const State& st = controller_->layers[static_cast<std::size_t>(layer)]
                        .states[static_cast<std::size_t>(ls.state)];
  if (st.behaviours.empty()) return;
  const bool entering = ls.enteredGeneration != ls.generation;
  ls.enteredGeneration = ls.generation;
  const int generation = ls.generation;
  const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layer);
  scene::Ref<Animator> self(this);
  const AnimatorController* controller = controller_;
  auto& list = behaviours_.Of(*controller_, layer, ls.state);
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
