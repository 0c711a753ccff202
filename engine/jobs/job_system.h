#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>

#include "engine/jobs/job_handle.h"

namespace engine::jobs {

// A pool of worker threads that runs jobs: callables over native containers and plain values.
// Jobs never touch engine objects (scene objects, components, meshes, physics bodies); they read
// and write their own containers and the results are applied on the main thread after completion.
//
//   auto cells = grid.AllocateNativeDataCopy(Allocator::TempJob);
//   JobHandle mesh = Schedule([cells, out]() { Greedy(cells, out); }, lastHandle);
//   ... each frame: if (mesh.IsCompleted()) { mesh.Complete(); Apply(out); cells.Dispose(); }
//
// A job can also be an object with `void Execute()` (Schedule) or `void Execute(int index)`
// (ScheduleParallelFor); it is copied into the scheduler.
class JobSystem {
 public:
  // workerCount 0 sizes the pool to the machine: one worker per hardware thread but one (the main
  // thread), at least one.
  explicit JobSystem(int workerCount = 0);
  ~JobSystem();
  JobSystem(const JobSystem&) = delete;
  JobSystem& operator=(const JobSystem&) = delete;

  // The process's pool, made on first use.
  static JobSystem& Instance();

  int WorkerCount() const;

  // When on, polling a handle (IsCompleted) waits for its job to finish instead of answering
  // false, so results are taken up the first time they are looked for: a run then repeats frame
  // for frame however loaded the machine is. Headless runs and tests turn it on.
  void SetPollsWait(bool wait);

  // Runs work once on a worker after every dependency has completed.
  JobHandle Schedule(std::function<void()> work, std::span<const JobHandle> dependsOn = {});
  JobHandle Schedule(std::function<void()> work, const JobHandle& dependsOn);

  // Runs body(i) for i in [0, length) in batches of innerBatchCount indices spread over the
  // workers; the handle completes when every batch has. The exception rethrown is that of the
  // first batch to fail (in the order they finished).
  JobHandle ScheduleParallelFor(int length, int innerBatchCount, std::function<void(int)> body,
                                const JobHandle& dependsOn = {});

  // A handle that completes when all the given handles have.
  JobHandle CombineDependencies(std::span<const JobHandle> handles);

 private:
  std::unique_ptr<detail::JobSystemImpl> impl_;
};

// Shorthands on JobSystem::Instance().
template <typename Job>
JobHandle Schedule(Job job, const JobHandle& dependsOn = {}) {
  if constexpr (requires { job.Execute(); }) {
    return JobSystem::Instance().Schedule([job]() mutable { job.Execute(); }, dependsOn);
  } else {
    return JobSystem::Instance().Schedule(std::function<void()>(std::move(job)), dependsOn);
  }
}

template <typename Job>
JobHandle ScheduleParallelFor(Job job, int length, int innerBatchCount,
                              const JobHandle& dependsOn = {}) {
  if constexpr (requires { job.Execute(0); }) {
    return JobSystem::Instance().ScheduleParallelFor(
        length, innerBatchCount, [job](int i) mutable { job.Execute(i); }, dependsOn);
  } else {
    return JobSystem::Instance().ScheduleParallelFor(
        length, innerBatchCount, std::function<void(int)>(std::move(job)), dependsOn);
  }
}

inline JobHandle CombineDependencies(std::initializer_list<JobHandle> handles) {
  return JobSystem::Instance().CombineDependencies({handles.begin(), handles.size()});
}

}  // namespace engine::jobs
