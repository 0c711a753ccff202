#include "engine/tasks/world_tasks.h"

#include "engine/scene/world.h"

namespace engine::tasks {

scene::PhaseRegistration AttachScheduler(scene::World& world, Scheduler& scheduler) {
  scene::World* w = &world;
  Scheduler* s = &scheduler;
  return world.Loop().Add(scene::Phase::NextFrameTasks, "tasks", [w, s] {
    const scene::Time& time = w->GetTime();
    s->Tick(time.DeltaTime(), time.UnscaledDeltaTime());
  });
}

}  // namespace engine::tasks
