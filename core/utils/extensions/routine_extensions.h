#pragma once

#include <functional>

#include "engine/tasks/routines.h"
#include "engine/tasks/task.h"

namespace engine::scene {
class Component;
}

// Routine members of the game's shared extension functions.
namespace Extensions {

using RoutineBody = std::function<engine::tasks::Task<>(engine::tasks::Routine)>;

// Starts on `monoBehaviour` a routine that waits `delay` seconds (real time with
// `unscaledTime`, else game time), then calls `callback` when set.
engine::tasks::RoutineId CallDelayedWithCoroutine(engine::scene::Component& monoBehaviour,
                                                  float delay, std::function<void()> callback,
                                                  bool unscaledTime = false);
// That routine, not started.
RoutineBody CallbackCoroutine(float delay, std::function<void()> callback,
                              bool unscaledTime = false);
// A routine, not started, that adds each frame's time to a timer until it reaches `waitTime`.
// The frame time is read from the behaviour's world.
RoutineBody WaitCoroutine(engine::scene::Component& monoBehaviour, float waitTime);

}  // namespace Extensions
