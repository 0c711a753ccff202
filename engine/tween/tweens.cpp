/*
 * Runs the tweens and sequences of a world. State lives in slots owned by Tweens, while Tween and
 * Sequence are handles of owner, slot and generation that Get resolves on each call, giving null
 * once the slot was released. Update, hooked into the world's Animation phase, takes playing
 * tweens through Advance, Begin and ApplyAt to the apply function that Make built. Tweens inside a
 * sequence are skipped there and placed by their sequence through GotoChild. Sequence callbacks
 * may destroy the state being worked on, so a copy of its alive flag is checked before it is used
 * again.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>

#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace engine::tween {

// Holds a tween or a sequence. The slot keeps it by unique_ptr, so its address survives growth of
// the slot list while callbacks add tweens.
struct Tween::State {
  float duration = 0.0f;
  float delay = 0.0f;
  float delayElapsed = 0.0f;
  float position = 0.0f;  // within the current loop
  int loops = 1;
  int completedLoops = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  bool autoKill = true;
  bool playing = true;
  bool backwards = false;
  bool snapping = false;
  bool started = false;
  bool inSequence = false;
  bool hasTarget = false;
  scene::Ref<scene::Object> target;
  std::function<void()> onComplete;
  std::function<void()> capture;
  std::function<void(float eased, bool snap)> apply;

  struct Child {
    float start = 0.0f;
    Tween tween;  // none for a callback
    std::function<void()> callback;
    bool fired = false;
  };
  bool isSequence = false;
  std::vector<Child> children;
  float lastAppendStart = 0.0f;

  // Endless loops count as one pass. A delay of 0.5 s, duration 2 s and 3 loops give 6.5 s.
  float TotalTime() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }

  // Cleared when the state goes, so code that ran callbacks can tell whether it still exists.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() { *alive = false; }
};

struct Tweens::Slot {
  // Raised on release, so handles to the slot's previous tween stop resolving.
  std::uint32_t generation = 1;
  std::unique_ptr<Tween::State> state;
};

namespace {

std::vector<Tweens*>& Registry() {
  static std::vector<Tweens*> all;
  return all;
}

float Snap(float v) {
  return std::round(v);
}
template <int N>
glm::vec<N, float> Snap(const glm::vec<N, float>& v) {
  return glm::round(v);
}

// Logs what a callback throws, so one failing callback does not stop the update of the others.
void Safely(const std::function<void()>& callback, const char* what) {
  if (!callback) return;
  try {
    callback();
  } catch (...) {
    scene::LogException(std::current_exception(), what);
  }
}

void ApplyAt(Tween::State& s);

// Places a sequence child at local seconds after its start, which may be negative or past its end.
// Its start value is captured when its delay has passed, so it sees what earlier children did to
// the property.
void GotoChild(Tween::State& c, float local) {
  if (local < c.delay && !c.started) return;
  if (!c.started) {
    if (c.capture) c.capture();
    c.started = true;
  }
  float p = std::max(0.0f, local - c.delay);
  int loop = c.duration > 0.0f ? static_cast<int>(std::floor(p / c.duration)) : 0;
  // Time past the last loop holds at its end: with duration 2 and 3 loops, local 5 gives loop 2 at
  // 1 s, and local 9 gives loop 4, clamped to 2, at 2 s.
  loop = std::clamp(loop, 0, std::max(c.loops, 1) - 1);
  c.completedLoops = loop;
  c.position = std::min(p - static_cast<float>(loop) * c.duration, c.duration);
  ApplyAt(c);
}

void ApplySequence(Tween::State& s) {
  const auto alive = s.alive;
  // By index: a callback may append to the sequence, or kill it.
  for (std::size_t i = 0; i < s.children.size(); ++i) {
    auto& child = s.children[i];
    const float local = s.position - child.start;
    Tween::State* c = child.callback ? nullptr : child.tween.Get();
    if (c) GotoChild(*c, local);
    if (child.fired || (!c && !child.callback)) continue;
    // A callback is due at its start, a tween once its delay and loops are over.
    if (local >= (c ? c->TotalTime() : 0.0f)) {
      child.fired = true;
      // Copied because running it may grow children or destroy the state that stores it.
      const auto callback = c ? c->onComplete : child.callback;
      Safely(callback, "  at a tween sequence callback");
      if (!*alive) return;
    }
  }
}

void ApplyAt(Tween::State& s) {
  if (s.isSequence) {
    ApplySequence(s);
    return;
  }
  float t = s.duration > 0.0f ? s.position / s.duration : 1.0f;
  // Mirrors time before easing, so the curve is retraced: on the second loop 0.25 becomes 0.75.
  if (s.loopType == LoopType::Yoyo && (s.completedLoops % 2) == 1) t = 1.0f - t;
  if (s.apply) s.apply(Evaluate(s.ease, t), s.snapping);
}

void Begin(Tween::State& s) {
  if (s.started) return;
  s.started = true;
  if (s.capture) s.capture();
}

void ResetChildren(Tween::State& s) {
  for (auto& c : s.children) c.fired = false;
}

}  // namespace

// ---- Tween ------------------------------------------------------------------------------------

Tween::State* Tween::Get() const {
  if (!owner_ || slot_ >= owner_->slots_.size()) return nullptr;
  const auto& slot = owner_->slots_[slot_];
  return slot.generation == generation_ ? slot.state.get() : nullptr;
}

bool Tween::IsActive() const {
  return Get() != nullptr;
}
bool Tween::IsPlaying() const {
  State* s = Get();
  return s && s->playing;
}
float Tween::Duration() const {
  State* s = Get();
  return s ? s->duration : 0.0f;
}

void Tween::Kill(bool complete) {
  State* s = Get();
  if (!s) return;
  if (complete) {
    Complete();
    // Complete may already have released the slot, by auto-kill or from a callback, hence the
    // second Get.
    if (!Get()) return;
  }
  owner_->Release(slot_);
}

void Tween::Pause() {
  if (State* s = Get()) s->playing = false;
}
void Tween::Play() {
  if (State* s = Get()) s->playing = true;
}
void Tween::PlayForward() {
  if (State* s = Get()) {
    s->backwards = false;
    s->playing = true;
  }
}
void Tween::PlayBackwards() {
  if (State* s = Get()) {
    s->backwards = true;
    s->playing = true;
  }
}

void Tween::Restart(bool includeDelay) {
  State* s = Get();
  if (!s) return;
  s->position = 0.0f;
  s->completedLoops = 0;
  s->delayElapsed = includeDelay ? 0.0f : s->delay;
  s->backwards = false;
  s->playing = true;
  ResetChildren(*s);
  // A tween that has not begun has yet to capture its start, so its property is left alone.
  if (s->started) ApplyAt(*s);
}

void Tween::Complete() {
  State* s = Get();
  if (!s) return;
  Begin(*s);
  s->position = s->duration;
  // Selects the last loop, so a Yoyo tween with 2 loops ends at its start value.
  s->completedLoops = std::max(s->loops, 1) - 1;
  const auto alive = s->alive;
  ApplyAt(*s);
  if (!*alive) return;
  s->playing = false;
  auto callback = s->onComplete;
  // The slot is released before the callback runs, which therefore sees an inactive handle;
  // without auto-kill the callback may restart the tween, as playing is already false.
  if (s->autoKill) owner_->Release(slot_);
  Safely(callback, "  at a tween's on-complete");
}

Tween& Tween::SetDelay(float seconds) {
  if (State* s = Get()) s->delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  if (State* s = Get()) s->ease = ease;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (State* s = Get()) {
    // Zero becomes one loop; a negative count is kept and repeats endlessly in Advance.
    s->loops = loops == 0 ? 1 : loops;
    s->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  if (State* s = Get()) s->unscaled = unscaledTime;
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  if (State* s = Get()) s->autoKill = autoKill;
  return *this;
}
Tween& Tween::SetSnapping(bool snapping) {
  if (State* s = Get()) s->snapping = snapping;
  return *this;
}
Tween& Tween::SetTarget(const scene::Ref<scene::Object>& target) {
  if (State* s = Get()) {
    s->target = target;
    // Tells a target that has gone, which ends the tween, from one that was never set.
    s->hasTarget = true;
  }
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (State* s = Get()) s->onComplete = std::move(callback);
  return *this;
}

// ---- Sequence ---------------------------------------------------------------------------------

namespace {
// The length is taken now: later changes to the child's delay or loops do not stretch the
// sequence. The child stops playing by itself and is driven by GotoChild.
void AddChild(Tween::State& seq, float start, Tween child, Tween::State* c) {
  c->inSequence = true;
  c->playing = false;
  seq.children.push_back({start, child, nullptr, false});
  seq.duration = std::max(seq.duration, start + c->TotalTime());
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
  State* s = Get();
  State* c = tween.Get();
  if (!s || !c || c->inSequence) return *this;
  // Remembered for Join: after appending 2 s and 1 s tweens, a joined 4 s tween also starts at 2
  // and the sequence lasts 6 s.
  s->lastAppendStart = s->duration;
  AddChild(*s, s->duration, tween, c);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  State* s = Get();
  State* c = tween.Get();
  if (!s || !c || c->inSequence) return *this;
  AddChild(*s, s->lastAppendStart, tween, c);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  State* s = Get();
  State* c = tween.Get();
  if (!s || !c || c->inSequence) return *this;
  AddChild(*s, std::max(0.0f, atSeconds), tween, c);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (State* s = Get()) {
    s->lastAppendStart = s->duration;
    s->duration += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // Sits at the current end without lengthening the sequence.
  if (State* s = Get()) s->children.push_back({s->duration, Tween(), std::move(callback), false});
  return *this;
}

// ---- Tweens -----------------------------------------------------------------------------------

Tweens& Tweens::For(scene::World& world) {
  for (Tweens* t : Registry()) {
    if (t->world_ == &world) return *t;
  }
  auto owned = std::make_unique<Tweens>(world);
  Tweens& tweens = *owned;
  world.AdoptAsset(std::move(owned));
  return tweens;
}

Tweens::Tweens(scene::World& world) : world_(&world) {
  Registry().push_back(this);
  registration_ = world.Loop().Add(scene::Phase::Animation, "Tweens", [this] {
    const auto& time = world_->GetTime();
    Update(time.DeltaTime(), time.UnscaledDeltaTime());
  });
}

Tweens::~Tweens() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Tween Tweens::Add(std::unique_ptr<Tween::State> state) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].state = std::move(state);
  return Tween(this, index, slots_[index].generation);
}

void Tweens::Release(std::uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.state) return;
  // Empties the slot before releasing the children, so the recursion finds it already consistent;
  // the state, and with it the alive flag, goes at the end of the function.
  auto state = std::move(s.state);
  ++s.generation;
  free_.push_back(slot);
  for (auto& child : state->children) {
    if (child.tween.IsActive()) Release(child.tween.slot_);
  }
}

template <class V>
Tween Tweens::Make(std::function<V()> get, std::function<void(V)> set, V end, float duration) {
  auto state = std::make_unique<Tween::State>();
  state->duration = std::max(0.0f, duration);
  auto start = std::make_shared<V>(get ? get() : V{});
  // Reads the start again when the tween first runs, so changes during the delay count; apply
  // shares the same value.
  state->capture = [get, start] {
    if (get) *start = get();
  };
  state->apply = [set = std::move(set), start, end](float eased, bool snap) {
    // From 10 to 20 at 0.25 this is 12.5, or 13 when a float is snapped.
    V v = *start + (end - *start) * eased;
    if (snap) v = Snap(v);
    if (set) set(v);
  };
  return Add(std::move(state));
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end,
                 float duration) {
  return Make<float>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end,
                 float duration) {
  return Make<glm::vec2>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
                 float duration) {
  return Make<glm::vec3>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end,
                 float duration) {
  return Make<glm::vec4>(std::move(get), std::move(set), end, duration);
}

Sequence Tweens::NewSequence() {
  auto state = std::make_unique<Tween::State>();
  state->isSequence = true;
  state->ease = Ease::Linear;
  return Sequence(Add(std::move(state)));
}

int Tweens::Kill(const scene::Ref<scene::Object>& target, bool complete) {
  int n = 0;
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    Tween::State* s = slots_[i].state.get();
    // Tweens in a sequence are left to the sequence that holds them.
    if (!s || !s->hasTarget || s->inSequence || !(s->target == target)) continue;
    Tween(this, i, slots_[i].generation).Kill(complete);
    ++n;
  }
  return n;
}

int Tweens::ActiveCount() const {
  int n = 0;
  for (const auto& s : slots_) n += s.state ? 1 : 0;
  return n;
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
  const std::size_t count = slots_.size();  // tweens made during the update start next frame
  for (std::uint32_t i = 0; i < count; ++i) {
    Tween::State* s = slots_[i].state.get();
    if (!s || s->inSequence || !s->playing) continue;
    Advance(i, s->unscaled ? unscaledDeltaTime : deltaTime);
  }
}

void Tweens::Advance(std::uint32_t slot, float dt) {
  Tween::State& s = *slots_[slot].state;
  // A vanished target ends the tween without its on-complete.
  if (s.hasTarget && !s.target) {
    Release(slot);
    return;
  }
  if (s.delayElapsed < s.delay && !s.backwards) {
    s.delayElapsed += dt;
    if (s.delayElapsed < s.delay) return;
    // Time beyond the delay goes into the motion: 0.48 s elapsed of 0.5 s plus 0.05 s leaves 0.03
    // s.
    dt = s.delayElapsed - s.delay;
    s.delayElapsed = s.delay;
  }
  Begin(s);
  if (s.backwards) {
    s.position -= dt;
    while (s.position < 0.0f) {
      // Arriving back at the start stops the tween but neither releases it nor runs its
      // on-complete.
      if (s.completedLoops == 0 || s.duration <= 0.0f) {
        s.position = 0.0f;
        s.playing = false;
        ResetChildren(s);
        break;
      }
      --s.completedLoops;
      s.position += s.duration;
    }
    ApplyAt(s);
    return;
  }
  s.position += dt;
  // A long step can finish several loops: with duration 1, 3 loops and position 2.2,
  // completedLoops goes from 0 to 2 and position becomes 0.2. A zero duration completes at once,
  // which keeps this loop finite.
  while (s.position >= s.duration) {
    const bool more = s.duration > 0.0f && (s.loops < 0 || s.completedLoops + 1 < s.loops);
    if (!more) {
      Tween(this, slot, slots_[slot].generation).Complete();
      return;
    }
    ++s.completedLoops;
    s.position -= s.duration;
    if (s.isSequence) {
      const auto alive = s.alive;
      ApplyAt(s);
      if (!*alive) return;
      ResetChildren(s);
    }
  }
  ApplyAt(s);
}

}  // namespace engine::tween
