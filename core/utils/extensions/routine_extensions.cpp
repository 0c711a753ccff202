/*
 * Builds coroutine bodies for timed waits. The public functions pack their arguments into a
 * lambda, and the coroutine is created only when that lambda is called with a Routine.
 */
#include "core/utils/extensions/routine_extensions.h"

#include <utility>

#include "engine/scene/world.h"

namespace Extensions {
namespace {

// Parameters are taken by value because the coroutine's frame outlives this call; a reference to
// the lambda's captures could dangle across the await.
engine::tasks::Task<> Callback(engine::tasks::Routine r, float delay,
                               std::function<void()> callback, bool unscaledTime) {
  // Two plain awaits: a conditional inside co_await trips the compiler's temporaries handling.
  if (unscaledTime) {
    co_await r.SecondsRealtime(delay);
  } else {
    co_await r.Seconds(delay);
  }
  if (callback) callback();
}

engine::tasks::Task<> Wait(engine::tasks::Routine r, const engine::scene::Time* time,
                           float waitTime) {
  float timer = 0.0f;
  // The delta is added before yielding: with 0.5 s frames and a waitTime of 1 this yields twice,
  // and a waitTime of 0 never yields.
  while (timer < waitTime) {
    timer += time->DeltaTime();
    co_await r.NextFrame();
  }
}

}  // namespace

RoutineBody CallbackCoroutine(float delay, std::function<void()> callback, bool unscaledTime) {
  return [delay, callback = std::move(callback), unscaledTime](engine::tasks::Routine r) {
    return Callback(r, delay, callback, unscaledTime);
  };
}

engine::tasks::RoutineId CallDelayedWithCoroutine(engine::scene::Component& monoBehaviour,
                                                  float delay, std::function<void()> callback,
                                                  bool unscaledTime) {
  return engine::tasks::Routines::Start(
      monoBehaviour, CallbackCoroutine(delay, std::move(callback), unscaledTime));
}

RoutineBody WaitCoroutine(engine::scene::Component& monoBehaviour, float waitTime) {
  // Only the clock's address is kept, so the world must outlive the returned body.
  const engine::scene::Time* time = &monoBehaviour.GetWorld().GetTime();
  return [time, waitTime](engine::tasks::Routine r) { return Wait(r, time, waitTime); };
}

}  // namespace Extensions
