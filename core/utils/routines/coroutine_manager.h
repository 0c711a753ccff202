#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/tasks/routines.h"
#include "engine/tasks/task.h"

namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene

// Runs frame routines on a shared scene object made on first use, or on a given object. The
// shared object lives in the active scene: unloading that scene stops its routines, and the next
// use makes a new one.
class CoroutineManager final : public engine::scene::Behaviour {
 public:
  using RoutineBody = std::function<engine::tasks::Task<>(engine::tasks::Routine)>;
  using RoutineHandle = engine::tasks::RoutineId;  // 0 is no routine

  // The shared manager of `world`, made when it is none or gone.
  static engine::scene::Ref<CoroutineManager> Instance(engine::scene::World& world);

  static RoutineHandle Start(engine::scene::World& world, const RoutineBody& routine);
  // Calls `action` (when set) after `value` seconds of game time.
  static RoutineHandle Delay(engine::scene::World& world, float value,
                             std::function<void()> action);
  // Stops one routine of the shared manager; unknown or finished handles are ignored.
  static void Kill(RoutineHandle handle);

  // Runs `routine` on `target`'s own manager (added when missing), so it dies with `target`.
  static RoutineHandle Start(engine::scene::GameObject& target, const RoutineBody& routine);
  static void KillAll(engine::scene::GameObject& target);

 private:
  inline static engine::scene::Ref<CoroutineManager> instance_;
};
