/*
 * Drives one world through a frame, alternating the components' own callbacks with hooks
 * registered per phase. Hooks sit in one list per phase, sorted by order, and each is shared
 * between the loop and the PhaseRegistration that controls it. Either side may go first: the
 * registration takes its hook out of the list, and the loop clears the hook's back pointer.
 */
#include "engine/scene/player_loop.h"

#include <algorithm>

#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace engine::scene {

struct PhaseRegistration::Hook {
  std::string name;
  std::function<void()> callback;
  int order;
  Phase phase;
  PlayerLoop* loop;
  bool active = true;
};

const char* PhaseName(Phase phase) {
  // Indexed by the enum's value, so the names must stay in the order of Phase.
  static const char* names[kPhaseCount] = {
      "Input",      "FixedUpdate", "PhysicsStep", "PhysicsCallbacks", "Update", "NextFrameTasks",
      "LateUpdate", "Animation",   "Render"};
  return names[static_cast<int>(phase)];
}

PhaseRegistration::PhaseRegistration(PhaseRegistration&& other) noexcept
    : hook_(std::move(other.hook_)) {}

PhaseRegistration& PhaseRegistration::operator=(PhaseRegistration&& other) noexcept {
  if (this != &other) {
    // The hook held so far must leave the loop first; otherwise it would keep running with no
    // registration to remove it.
    Reset();
    hook_ = std::move(other.hook_);
  }
  return *this;
}

PhaseRegistration::~PhaseRegistration() {
  Reset();
}

void PhaseRegistration::Reset() {
  if (!hook_) return;
  // Makes a RunHooks pass that is already iterating its snapshot skip this hook.
  hook_->active = false;
  if (PlayerLoop* loop = hook_->loop) {
    std::erase(loop->hooks_[static_cast<int>(hook_->phase)], hook_);
  }
  hook_.reset();
}

PlayerLoop::PlayerLoop(World& world) : world_(world) {}

PlayerLoop::~PlayerLoop() {
  for (auto& list : hooks_) {
    // Registrations may outlive the loop; with a null pointer their Reset no longer touches the
    // lists.
    for (auto& h : list) h->loop = nullptr;
  }
}

PhaseRegistration PlayerLoop::Add(Phase phase, std::string name, std::function<void()> callback,
                                  int order) {
  auto hook = std::make_shared<PhaseRegistration::Hook>(
      PhaseRegistration::Hook{std::move(name), std::move(callback), order, phase, this});
  auto& list = hooks_[static_cast<int>(phase)];
  // upper_bound gives the place after equal orders, which keeps registration order: adding order 0
  // to a list of 0, 0, 5 inserts at index 2.
  auto at = std::upper_bound(list.begin(), list.end(), order,
                             [](int o, const auto& h) { return o < h->order; });
  list.insert(at, hook);
  return PhaseRegistration(hook);
}

void PlayerLoop::RunHooks(Phase phase) {
  auto& list = hooks_[static_cast<int>(phase)];
  if (list.empty()) return;
  const auto snapshot = list;  // hooks may add or remove hooks
  for (const auto& h : snapshot) {
    // A hook removed earlier in this pass is skipped, while one added during it first runs the
    // next time the phase does.
    if (!h->active) continue;
    try {
      h->callback();
    } catch (...) {
      LogException(std::current_exception(),
                   std::string("  at ") + PhaseName(phase) + " hook '" + h->name + "'");
    }
  }
}

void PlayerLoop::RunFrame(double unscaledDelta) {
  Time& time = world_.time_;
  time.BeginFrame(unscaledDelta);
  world_.scenes_.ProcessPending();
  RunHooks(Phase::Input);
  world_.RunStarts();
  // May run no step or several in one frame, so the three fixed phases repeat with it.
  while (time.NextFixedStep()) {
    time.inFixedStep_ = true;
    world_.RunList(0, &Component::FixedUpdate, "FixedUpdate", Component::kFixedUpdate);
    RunHooks(Phase::FixedUpdate);
    RunHooks(Phase::PhysicsStep);
    RunHooks(Phase::PhysicsCallbacks);
    time.inFixedStep_ = false;
  }
  world_.RunList(1, &Component::Update, "Update", Component::kUpdate);
  RunHooks(Phase::Update);
  RunHooks(Phase::NextFrameTasks);
  world_.RunList(2, &Component::LateUpdate, "LateUpdate", Component::kLateUpdate);
  RunHooks(Phase::LateUpdate);
  RunHooks(Phase::Animation);
  // Placed after the Animation hooks and before the Render hooks, so rendering follows the
  // deferred destroys.
  world_.ProcessDestroys();
  RunHooks(Phase::Render);
}

}  // namespace engine::scene
