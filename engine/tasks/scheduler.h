#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/tasks/cancellation.h"

namespace engine::tasks {

class Scheduler;

// What a suspended task waits for; made by the Scheduler's wait operations and co_awaited.
class Wait {
 public:
  enum class Kind { NextFrame, Delay, DelayUnscaled, Until };

  bool await_ready();
  void await_suspend(std::coroutine_handle<> waiting);
  void await_resume();

 private:
  friend class Scheduler;
  Wait(Scheduler& scheduler, Kind kind, float seconds, std::function<bool()> predicate,
       CancellationToken token);

  enum class Outcome { Pending, Done, Canceled, Failed };

  Scheduler* scheduler_;
  Kind kind_;
  float remaining_;
  std::function<bool()> predicate_;
  CancellationToken token_;
  Outcome outcome_ = Outcome::Pending;
  std::exception_ptr error_;
};

// Resumes waiting tasks on the thread that ticks it, once per frame. A wait started during a
// frame is first looked at in the next frame's tick, so "next frame" never means "this frame" and
// a delay counts only frames after it began.
class Scheduler {
 public:
  Scheduler() = default;
  // Resumes every task still waiting as cancelled, so each one unwinds and frees its frame.
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Advances by one frame: scaled and unscaled seconds since the previous frame.
  void Tick(float scaledDeltaTime, float unscaledDeltaTime);

  // Waits until the next frame's tick.
  Wait NextFrame(CancellationToken token = {});
  // Waits the given game-time seconds (scaled by the time scale); 0 or less finishes at once.
  Wait Delay(float seconds, CancellationToken token = {});
  // Waits the given real seconds, whatever the time scale; 0 or less finishes at once.
  Wait DelayUnscaled(float seconds, CancellationToken token = {});
  // Finishes at once when the predicate already holds, else polls it once per frame. An exception
  // of the predicate is thrown at the wait.
  Wait WaitUntil(std::function<bool()> predicate, CancellationToken token = {});

  // Resumes every waiting task as cancelled now.
  void CancelAll();

  std::size_t WaitingCount() const { return waiting_.size(); }
  std::uint64_t FrameCount() const { return frame_; }

  // The game's scheduler, ticked by the frame driver.
  static Scheduler& Main();

 private:
  friend class Wait;
  struct Entry {
    std::coroutine_handle<> handle;
    Wait* wait;
    std::uint64_t frame;
  };
  void Add(std::coroutine_handle<> handle, Wait& wait);
  // Decides whether an entry's wait is over; false keeps it waiting.
  static bool Settle(Wait& wait, float scaledDeltaTime, float unscaledDeltaTime);

  std::vector<Entry> waiting_;
  std::uint64_t frame_ = 0;
};

// The same waits on the game's scheduler.
Wait NextFrame(CancellationToken token = {});
Wait Delay(float seconds, CancellationToken token = {});
Wait DelayUnscaled(float seconds, CancellationToken token = {});
Wait WaitUntil(std::function<bool()> predicate, CancellationToken token = {});

}  // namespace engine::tasks
