#include "engine/tasks/world_tasks.h"

#include <memory>

#include "engine/scene/world.h"

namespace engine::tasks {

namespace {

// Cancels what still waits once the hook is gone, so task frames unwind while the world's
// objects they use still exist instead of resuming in some later world.
struct CancelWhenDetached {
  Scheduler* scheduler;
  ~CancelWhenDetached() { scheduler->CancelAll(); }
};

}  // namespace

scene::PhaseRegistration AttachScheduler(scene::World& world, Scheduler& scheduler) {
  scene::World* w = &world;
  auto guard = std::make_shared<CancelWhenDetached>(CancelWhenDetached{&scheduler});
  return world.Loop().Add(scene::Phase::NextFrameTasks, "tasks", [w, guard] {
    const scene::Time& time = w->GetTime();
    guard->scheduler->Tick(time.DeltaTime(), time.UnscaledDeltaTime());
  });
}

}  // namespace engine::tasks
