#pragma once

#include <chrono>
#include <thread>

#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"

namespace quillast::voxel_engine::testing {

// Ticks the main scheduler frame by frame until `done` holds or about five seconds of real time
// have passed, giving the workers time between frames. Returns the frames ticked.
template <class Done>
int TickUntil(Done&& done, float dt = 1.0f / 60) {
  int frames = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    engine::tasks::Scheduler::Main().Tick(dt, dt);
    ++frames;
  }
  return frames;
}

// Runs `frame` until `done` holds or 30 s of real time have passed, leaving the workers a little
// real time between frames. Says whether `done` holds: a busy machine is slow, never wrong.
template <class Frame, class Done>
bool FramesUntil(Frame&& frame, Done&& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    frame();
  }
  return done();
}

template <class T>
int RunFrames(engine::tasks::Task<T>& task) {
  return TickUntil([&] { return task.IsCompleted(); });
}

}  // namespace quillast::voxel_engine::testing
