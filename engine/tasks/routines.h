#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"

namespace engine::tasks {

// What a running frame routine waits with. Its waits end the routine quietly once it is stopped.
class Routine {
 public:
  Routine(Scheduler& scheduler, CancellationToken token)
      : scheduler_(&scheduler), token_(std::move(token)) {}

  Wait NextFrame() const { return scheduler_->NextFrame(token_); }
  // Game seconds, scaled by the time scale.
  Wait Seconds(float seconds) const { return scheduler_->Delay(seconds, token_); }
  Wait SecondsRealtime(float seconds) const { return scheduler_->DelayUnscaled(seconds, token_); }
  Wait Until(std::function<bool()> predicate) const {
    return scheduler_->WaitUntil(std::move(predicate), token_);
  }
  bool IsStopped() const { return token_.IsCancellationRequested(); }
  const CancellationToken& Token() const { return token_; }

 private:
  Scheduler* scheduler_;
  CancellationToken token_;
};

using RoutineId = std::uint64_t;

// The frame routines running on one game object. Deactivating the object (or destroying it)
// stops them all; a routine whose owning component is destroyed stops too.
class Routines final : public scene::Component {
 public:
  Routines() = default;
  // An instantiated copy starts with no routines.
  Routines(const Routines& other) : Component(other) {}

  // Starts `body` at once on the owner's object; returns 0 (and logs) when the object is inactive.
  static RoutineId Start(scene::Component& owner, const std::function<Task<>(Routine)>& body,
                         Scheduler& scheduler = Scheduler::Main());
  // Stops one routine of `owner`, or all routines `owner` started.
  static void Stop(scene::Component& owner, RoutineId id);
  static void StopAll(scene::Component& owner);

  std::size_t RunningCount() const;

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  struct Entry {
    RoutineId id;
    scene::Ref<scene::Component> owner;
    CancellationSource source;
    Task<> task;
    bool started = false;  // false while its body runs its first part
  };
  void Prune();
  void StopWhere(const std::function<bool(const Entry&)>& match);

  std::vector<Entry> entries_;
};

}  // namespace engine::tasks
