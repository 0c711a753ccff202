#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::scene {

class World;

// Points of the frame where other engine areas hook in. A frame runs, in order:
//   scene loads and unloads asked for earlier; Input; Start of components enabled since the last
//   frame; for each fixed step due: component FixedUpdate, FixedUpdate hooks, PhysicsStep,
//   PhysicsCallbacks; component Update, Update hooks; NextFrameTasks; component LateUpdate,
//   LateUpdate hooks; Animation (animators, timelines, tweens, particles); deferred destroys;
//   Render.
enum class Phase {
  Input,
  FixedUpdate,
  PhysicsStep,
  PhysicsCallbacks,
  Update,
  NextFrameTasks,
  LateUpdate,
  Animation,
  Render,
};
inline constexpr int kPhaseCount = 9;
const char* PhaseName(Phase phase);

class PlayerLoop;

// Keeps a hook registered while it lives.
class PhaseRegistration {
 public:
  PhaseRegistration() = default;
  PhaseRegistration(PhaseRegistration&& other) noexcept;
  PhaseRegistration& operator=(PhaseRegistration&& other) noexcept;
  ~PhaseRegistration();
  void Reset();

 private:
  friend class PlayerLoop;
  struct Hook;
  explicit PhaseRegistration(std::shared_ptr<Hook> hook) : hook_(std::move(hook)) {}
  std::shared_ptr<Hook> hook_;
};

// The frame driver of one world.
class PlayerLoop {
 public:
  explicit PlayerLoop(World& world);
  ~PlayerLoop();

  // Registers `callback` at `phase`. Within a phase, hooks run by ascending `order`, then in
  // registration order. An exception from a hook is logged with its name; the frame goes on.
  [[nodiscard]] PhaseRegistration Add(Phase phase, std::string name, std::function<void()> callback,
                                      int order = 0);

  // Runs one frame that `unscaledDelta` real seconds have passed for.
  void RunFrame(double unscaledDelta);

 private:
  friend class PhaseRegistration;
  void RunHooks(Phase phase);

  World& world_;
  std::vector<std::shared_ptr<PhaseRegistration::Hook>> hooks_[kPhaseCount];
};

}  // namespace engine::scene
