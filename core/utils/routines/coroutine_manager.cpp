/*
 * Puts routines on a manager component and starts or stops them there through the engine's
 * Routines. Calls given a world share one cached manager, which is created on demand and replaced
 * when it is gone or belongs to another world. Calls given an object use a manager on that object
 * instead.
 */
#include "core/utils/routines/coroutine_manager.h"

#include <utility>

#include "engine/scene/world.h"

namespace {

// Both arguments are taken by value so that the coroutine frame owns them during the wait; the
// lambda that started it may be gone by then.
engine::tasks::Task<> DelayRoutine(engine::tasks::Routine r, float seconds,
                                   std::function<void()> action) {
  co_await r.Seconds(seconds);
  if (action) action();
}

}  // namespace

engine::scene::Ref<CoroutineManager> CoroutineManager::Instance(engine::scene::World& world) {
  // One reference serves all worlds, so a call for a second world replaces it, and Kill then
  // reaches only the newer manager.
  if (!instance_ || instance_->GetWorldPtr() != &world) {
    auto go = engine::scene::GameObject::Create(world, "CoroutineManager");
    instance_ = go->AddComponent<CoroutineManager>();
  }
  return instance_;
}

CoroutineManager::RoutineHandle CoroutineManager::Start(engine::scene::World& world,
                                                        const RoutineBody& routine) {
  return engine::tasks::Routines::Start(*Instance(world), routine);
}

CoroutineManager::RoutineHandle CoroutineManager::Delay(engine::scene::World& world, float value,
                                                        std::function<void()> action) {
  return Start(world, [value, action = std::move(action)](engine::tasks::Routine r) {
    return DelayRoutine(r, value, action);
  });
}

void CoroutineManager::Kill(RoutineHandle handle) {
  // Does not go through Instance, so a kill before first use creates no object.
  if (instance_) engine::tasks::Routines::Stop(*instance_, handle);
}

CoroutineManager::RoutineHandle CoroutineManager::Start(engine::scene::GameObject& target,
                                                        const RoutineBody& routine) {
  auto manager = target.GetComponent<CoroutineManager>();
  if (!manager) manager = target.AddComponent<CoroutineManager>();
  return engine::tasks::Routines::Start(*manager, routine);
}

void CoroutineManager::KillAll(engine::scene::GameObject& target) {
  if (auto manager = target.GetComponent<CoroutineManager>()) {
    engine::tasks::Routines::StopAll(*manager);
  }
}
