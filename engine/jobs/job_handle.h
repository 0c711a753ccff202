#pragma once

#include <memory>

namespace engine::jobs {

namespace detail {
struct JobState;
struct JobSystemImpl;
}  // namespace detail

// Refers to one scheduled job (or a group combined with CombineDependencies). Copyable; all copies
// name the same job. A default handle names no job and counts as completed.
//
// Main thread use: poll IsCompleted() once per frame, or Complete() to wait. Complete() rethrows
// the exception the job threw, every time it is called; a job whose dependency failed does not run
// and carries that dependency's exception, so completing the end of a chain reports a failure
// anywhere along it.
class JobHandle {
 public:
  JobHandle() = default;

  // Whether the job has finished; waits for it when its system's polls wait (SetPollsWait).
  bool IsCompleted() const;
  // Waits for the job (running it and its not-yet-started dependencies on the calling thread when
  // no worker has taken them), then rethrows its exception, if any.
  void Complete() const;
  // True once completed with an exception. Does not wait.
  bool IsFaulted() const;

  bool operator==(const JobHandle& other) const = default;

 private:
  friend class JobSystem;
  friend struct detail::JobSystemImpl;
  explicit JobHandle(std::shared_ptr<detail::JobState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::JobState> state_;
};

}  // namespace engine::jobs
