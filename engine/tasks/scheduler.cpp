/*
 * Suspends coroutines on waits and resumes them from a per-frame tick. Awaiting a Wait first asks
 * whether it can finish at once; if not, the scheduler lists the coroutine handle with a pointer
 * to the Wait. Tick settles each listed wait and resumes its coroutine, where the stored outcome
 * becomes a normal return or an exception. The Wait lives in the suspended coroutine, so that
 * pointer must not be used after the resume.
 */
#include "engine/tasks/scheduler.h"

#include <cstdio>
#include <utility>

#include "engine/scene/log.h"
#include "engine/tasks/task.h"

namespace engine::tasks {
namespace {

UnobservedExceptionHandler& Handler() {
  static UnobservedExceptionHandler handler;
  return handler;
}

void WriteToStderr(std::exception_ptr error) {
  std::fprintf(stderr, "Unobserved task exception: %s\n", scene::DescribeException(error).c_str());
}

}  // namespace

void SetUnobservedExceptionHandler(UnobservedExceptionHandler handler) {
  Handler() = std::move(handler);
}

// Being noexcept, this can be called while a task is released or finishes; a null error is
// ignored.
void ReportUnobservedException(std::exception_ptr error) noexcept {
  if (!error) return;
  try {
    if (Handler()) {
      Handler()(error);
    } else {
      scene::LogException(error, "in a forgotten task");
    }
  } catch (...) {
    // A failing handler must not take the frame down with it.
    WriteToStderr(error);
  }
}

Wait::Wait(Scheduler& scheduler, Kind kind, float seconds, std::function<bool()> predicate,
           CancellationToken token)
    : scheduler_(&scheduler),
      kind_(kind),
      remaining_(seconds),
      predicate_(std::move(predicate)),
      token_(std::move(token)) {}

// Returning true skips the suspension. Cancellation is checked first, so even a delay of 0 throws
// when its token is already cancelled. A predicate that throws here does so directly in the
// awaiting coroutine.
bool Wait::await_ready() {
  if (token_.IsCancellationRequested()) {
    outcome_ = Outcome::Canceled;
    return true;
  }
  switch (kind_) {
    case Kind::NextFrame:
      return false;
    case Kind::Delay:
    case Kind::DelayUnscaled:
      if (remaining_ > 0) return false;
      break;
    case Kind::Until:
      if (!predicate_()) return false;
      break;
  }
  outcome_ = Outcome::Done;
  return true;
}

void Wait::await_suspend(std::coroutine_handle<> waiting) {
  scheduler_->Add(waiting, *this);
}

void Wait::await_resume() {
  if (outcome_ == Outcome::Canceled) throw OperationCanceled();
  if (outcome_ == Outcome::Failed) std::rethrow_exception(error_);
}

Scheduler::~Scheduler() {
  CancelAll();
}

void Scheduler::Add(std::coroutine_handle<> handle, Wait& wait) {
  // The frame number lets Tick recognise waits that began in the current frame.
  waiting_.push_back({handle, &wait, frame_});
}

bool Scheduler::Settle(Wait& wait, float scaledDeltaTime, float unscaledDeltaTime) {
  if (wait.token_.IsCancellationRequested()) {
    wait.outcome_ = Wait::Outcome::Canceled;
    return true;
  }
  switch (wait.kind_) {
    case Wait::Kind::NextFrame:
      break;
    case Wait::Kind::Delay:
      // A delay of 0.5 with ticks of 0.2 goes to 0.3, 0.1 and then below zero, so it ends on the
      // third tick; the overshoot is not carried into a later wait.
      wait.remaining_ -= scaledDeltaTime;
      if (wait.remaining_ > 0) return false;
      break;
    case Wait::Kind::DelayUnscaled:
      wait.remaining_ -= unscaledDeltaTime;
      if (wait.remaining_ > 0) return false;
      break;
    case Wait::Kind::Until:
      try {
        if (!wait.predicate_()) return false;
      } catch (...) {
        // Stored rather than let out of Tick, where it would cut off the other waiting tasks;
        // await_resume rethrows it in the task that owns the wait.
        wait.error_ = std::current_exception();
        wait.outcome_ = Wait::Outcome::Failed;
        return true;
      }
      break;
  }
  wait.outcome_ = Wait::Outcome::Done;
  return true;
}

void Scheduler::Tick(float scaledDeltaTime, float unscaledDeltaTime) {
  // Resuming tasks may add waits; those belong to the next frame, so work on a snapshot.
  std::vector<Entry> current;
  current.swap(waiting_);
  std::vector<Entry> kept;
  for (std::size_t i = 0; i < current.size(); ++i) {
    Entry entry = current[i];
    // With frame_ at 7, a wait stamped 7 is kept and first settled when frame_ is 8. A cancelled
    // one skips this delay and unwinds now.
    if (entry.frame >= frame_ && !entry.wait->token_.IsCancellationRequested()) {
      kept.push_back(entry);  // began this frame: first looked at next frame
      continue;
    }
    if (!Settle(*entry.wait, scaledDeltaTime, unscaledDeltaTime)) {
      kept.push_back(entry);
      continue;
    }
    entry.handle.resume();
  }
  // By now waiting_ holds just what the resumed tasks added; older waits go first, so they keep
  // their turn.
  kept.insert(kept.end(), waiting_.begin(), waiting_.end());
  waiting_.swap(kept);
  // Raised only after the loop, so waits added by resumed tasks carry this frame's number and are
  // due next tick.
  ++frame_;
}

void Scheduler::CancelAll() {
  // Cancelled tasks may start new waits while unwinding (in their handlers); cancel those too.
  while (!waiting_.empty()) {
    std::vector<Entry> current;
    current.swap(waiting_);
    for (Entry& entry : current) {
      // Sets the outcome directly, without Settle, so waits with no token are cancelled as well.
      entry.wait->outcome_ = Wait::Outcome::Canceled;
      entry.handle.resume();
    }
  }
}

Wait Scheduler::NextFrame(CancellationToken token) {
  // The zero seconds and empty predicate are placeholders that this kind of wait does not read.
  return Wait(*this, Wait::Kind::NextFrame, 0, {}, std::move(token));
}

Wait Scheduler::Delay(float seconds, CancellationToken token) {
  return Wait(*this, Wait::Kind::Delay, seconds, {}, std::move(token));
}

Wait Scheduler::DelayUnscaled(float seconds, CancellationToken token) {
  return Wait(*this, Wait::Kind::DelayUnscaled, seconds, {}, std::move(token));
}

Wait Scheduler::WaitUntil(std::function<bool()> predicate, CancellationToken token) {
  return Wait(*this, Wait::Kind::Until, 0, std::move(predicate), std::move(token));
}

Scheduler& Scheduler::Main() {
  // The handler is made first so it outlives the scheduler, which may report while unwinding.
  Handler();
  static Scheduler scheduler;
  return scheduler;
}

Wait NextFrame(CancellationToken token) {
  return Scheduler::Main().NextFrame(std::move(token));
}
Wait Delay(float seconds, CancellationToken token) {
  return Scheduler::Main().Delay(seconds, std::move(token));
}
Wait DelayUnscaled(float seconds, CancellationToken token) {
  return Scheduler::Main().DelayUnscaled(seconds, std::move(token));
}
Wait WaitUntil(std::function<bool()> predicate, CancellationToken token) {
  return Scheduler::Main().WaitUntil(std::move(predicate), std::move(token));
}

}  // namespace engine::tasks
