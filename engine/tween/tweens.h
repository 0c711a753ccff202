#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/object.h"
#include "engine/scene/player_loop.h"
#include "engine/tween/ease.h"

namespace engine::scene {
class World;
}

namespace engine::tween {

class Tweens;

enum class LoopType { Restart, Yoyo };

// A tween or sequence, by slot and generation: once its tween is gone (killed, or completed
// with auto-kill) every operation on it does nothing, even after its slot was reused.
class Tween {
 public:
  Tween() = default;

  bool IsActive() const;
  bool IsPlaying() const;
  // Seconds of one loop, without the delay.
  float Duration() const;
  // Ends the tween; with `complete` it first jumps to its end and runs its on-complete.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  void PlayForward();
  void PlayBackwards();
  // From the start again (with its delay unless told otherwise), playing forwards.
  void Restart(bool includeDelay = true);
  // Jumps to the end (on-complete runs, auto-kill applies).
  void Complete();

  // Set-up; each returns the tween for chaining.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 loops for ever
  Tween& SetUpdate(bool unscaledTime);
  Tween& SetAutoKill(bool autoKill);
  Tween& SetSnapping(bool snapping);
  // Ties the tween to an object: it dies without callbacks once the object is gone, and
  // Tweens::Kill(target) reaches it.
  Tween& SetTarget(const scene::Ref<scene::Object>& target);
  Tween& OnComplete(std::function<void()> callback);

  bool operator==(const Tween&) const = default;

  // Internal to the tween area.
  struct State;
  State* Get() const;

 private:
  friend class Tweens;
  friend class Sequence;
  Tween(Tweens* owner, std::uint32_t slot, std::uint32_t generation)
      : owner_(owner), slot_(slot), generation_(generation) {}

  Tweens* owner_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// Tweens played one after another (Append) or side by side (Insert, Join).
class Sequence : public Tween {
 public:
  Sequence() = default;
  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);  // starts with the tween appended last
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);

 private:
  friend class Tweens;
  explicit Sequence(Tween t) : Tween(t) {}
};

// The tweens of one world, advanced in the frame's Animation phase with the frame's scaled or
// unscaled delta. Start values are read when a tween starts (after its delay).
class Tweens final : public scene::Object {
 public:
  static Tweens& For(scene::World& world);
  explicit Tweens(scene::World& world);
  ~Tweens() override;

  Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  Tween To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end,
           float duration);
  Tween To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
           float duration);
  Tween To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end,
           float duration);
  Sequence NewSequence();

  // Kills every tween tied to `target`; returns how many.
  int Kill(const scene::Ref<scene::Object>& target, bool complete = false);
  int ActiveCount() const;

  // Advances every playing tween (what the Animation phase runs).
  void Update(float deltaTime, float unscaledDeltaTime);

 private:
  friend class Tween;
  friend class Sequence;
  struct Slot;
  template <class V>
  Tween Make(std::function<V()> get, std::function<void(V)> set, V end, float duration);
  Tween Add(std::unique_ptr<Tween::State> state);
  void Release(std::uint32_t slot);
  void Advance(std::uint32_t slot, float dt);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  scene::World* world_;
  scene::PhaseRegistration registration_;
};

}  // namespace engine::tween
