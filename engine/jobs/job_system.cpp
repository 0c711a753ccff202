/*
 * Keeps a graph of jobs under one mutex and runs them on a pool of threads. Scheduling links a job
 * to its unfinished dependencies, or queues it at once when there are none. Workers take queued
 * jobs, and finishing one counts down its dependants, queueing those that reach zero or passing a
 * failure on to them. A thread that waits through a handle helps by running jobs that no worker
 * has claimed. Errors and completion are published through an atomic flag, so finished handles are
 * read without the mutex.
 */
#include "engine/jobs/job_system.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/jobs/allocator.h"

namespace engine::jobs {

const char* AllocatorName(Allocator allocator) {
  switch (allocator) {
    case Allocator::Invalid:
      return "Invalid";
    case Allocator::None:
      return "None";
    case Allocator::Temp:
      return "Temp";
    case Allocator::TempJob:
      return "TempJob";
    case Allocator::Persistent:
      return "Persistent";
  }
  // Reached only for a value outside the enumerators, such as one made by a cast.
  return "Unknown";
}

namespace detail {

struct JobSystemImpl;

// Normally passes through the values in order; a job with a failed dependency goes from Waiting
// straight to Done.
enum class JobStatus { Waiting, Ready, Running, Done };

struct JobState {
  // Followed only while the job is unfinished or compared as an address, so a finished handle does
  // not need its system alive.
  JobSystemImpl* owner = nullptr;
  std::function<void()> work;
  // Guarded by the owner's mutex until the job is done.
  JobStatus status = JobStatus::Waiting;
  // Counts links, not distinct jobs: a handle passed twice adds two here and two entries in that
  // job's dependants, so the countdown still ends at zero.
  int pendingDependencies = 0;
  std::vector<std::shared_ptr<JobState>> dependencies;  // dropped once done, so chains free up
  // Owning pointers keep a scheduled job alive after its handles are dropped. Together with
  // dependencies they form a cycle, which Finish breaks by clearing both.
  std::vector<std::shared_ptr<JobState>> dependants;
  std::exception_ptr error;
  std::atomic<bool> done{false};
};

}  // namespace detail

using detail::JobState;
using detail::JobStatus;

namespace detail {

struct JobSystemImpl {
  std::mutex mutex;
  std::condition_variable workAvailable;
  std::condition_variable jobDone;
  // May hold stale entries for jobs that Wait claimed, so a popped entry's status must be checked.
  std::deque<std::shared_ptr<JobState>> ready;
  std::vector<std::thread> workers;
  bool stopping = false;
  std::atomic<bool> pollsWait{false};

  void WorkerLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
      workAvailable.wait(lock, [&] { return stopping || !ready.empty(); });
      if (ready.empty()) return;  // stopping and drained
      auto job = std::move(ready.front());
      ready.pop_front();
      if (job->status != JobStatus::Ready) continue;  // claimed by a Complete() on another thread
      job->status = JobStatus::Running;
      lock.unlock();
      Run(job);
      lock.lock();
    }
  }

  void Run(const std::shared_ptr<JobState>& job) {
    std::exception_ptr error;
    try {
      // Combined handles have no work and pass through here just to be finished.
      if (job->work) job->work();
    } catch (...) {
      error = std::current_exception();
    }
    job->work = nullptr;  // release captured containers as soon as the job is over
    std::lock_guard lock(mutex);
    Finish(job, error);
  }

  // Marks a job done and releases its dependants; a dependant of a failed job is finished with
  // the same error without running. Called with the mutex held.
  void Finish(const std::shared_ptr<JobState>& first, std::exception_ptr firstError) {
    // An explicit stack avoids recursion along a failed chain: if A fails, with B after A and C
    // after B, popping A pushes B and popping B pushes C.
    std::vector<std::pair<std::shared_ptr<JobState>, std::exception_ptr>> toFinish{
        {first, firstError}};
    while (!toFinish.empty()) {
      // Moved out before the pop, which destroys the element.
      auto [job, error] = std::move(toFinish.back());
      toFinish.pop_back();
      job->error = error;
      job->status = JobStatus::Done;
      job->dependencies.clear();
      job->work = nullptr;
      // Must follow the write of error: readers that see done with acquire then read error without
      // the mutex.
      job->done.store(true, std::memory_order_release);
      for (auto& dependant : job->dependants) {
        if (error && !dependant->error) dependant->error = error;
        // A dependant with an error is still held until its last dependency ends.
        if (--dependant->pendingDependencies == 0) {
          if (dependant->error) {
            toFinish.emplace_back(dependant, dependant->error);
          } else {
            MakeReady(dependant);
          }
        }
      }
      job->dependants.clear();
    }
    // Waiters for different jobs share this condition, and one call can finish several jobs.
    jobDone.notify_all();
  }

  void MakeReady(const std::shared_ptr<JobState>& job) {
    job->status = JobStatus::Ready;
    ready.push_back(job);
    workAvailable.notify_one();
  }

  JobHandle Add(std::function<void()> work, std::span<const JobHandle> dependsOn);

  // Waits for a job without rethrowing; runs it here if it is ready and no worker took it yet.
  void Wait(const std::shared_ptr<JobState>& job) {
    for (;;) {
      std::unique_lock lock(mutex);
      if (job->status == JobStatus::Done) return;
      if (job->status == JobStatus::Ready) {
        job->status = JobStatus::Running;  // the queue entry is skipped by the workers
        // Run locks the same non-recursive mutex, so it has to be released first.
        lock.unlock();
        Run(job);
        return;
      }
      if (job->status == JobStatus::Waiting) {
        // Copied because Finish may clear the original once the mutex is released.
        auto dependencies = job->dependencies;
        lock.unlock();
        for (auto& dependency : dependencies) Wait(dependency);
        continue;
      }
      jobDone.wait(lock, [&] { return job->status == JobStatus::Done; });
      return;
    }
  }
};

}  // namespace detail

using detail::JobSystemImpl;

JobHandle detail::JobSystemImpl::Add(std::function<void()> work,
                                     std::span<const JobHandle> dependsOn) {
  auto job = std::make_shared<JobState>();
  job->owner = this;
  job->work = std::move(work);
  // Held across the whole loop so that a dependency cannot finish between its status check and the
  // registration, which would leave the count above zero.
  std::lock_guard lock(mutex);
  if (stopping) throw std::logic_error("JobSystem: Schedule while the pool is shutting down");
  for (const auto& handle : dependsOn) {
    const auto& dependency = handle.state_;
    if (!dependency) continue;
    if (dependency->owner != this) {
      throw std::invalid_argument("JobSystem: a dependency belongs to another job system");
    }
    // A finished job releases no more dependants, so it is not counted; only its error is taken
    // over.
    if (dependency->status == JobStatus::Done) {
      if (dependency->error && !job->error) job->error = dependency->error;
      continue;
    }
    ++job->pendingDependencies;
    job->dependencies.push_back(dependency);
    dependency->dependants.push_back(job);
  }
  if (job->pendingDependencies == 0) {
    if (job->error) {
      Finish(job, job->error);
    } else {
      MakeReady(job);
    }
  }
  return JobHandle(job);
}

bool JobHandle::IsCompleted() const {
  if (!state_ || state_->done.load(std::memory_order_acquire)) return true;
  if (!state_->owner->pollsWait.load(std::memory_order_relaxed)) return false;
  // Wait does not rethrow, so a failed job also polls as completed and its exception surfaces in
  // Complete.
  state_->owner->Wait(state_);
  return true;
}

bool JobHandle::IsFaulted() const {
  return state_ && state_->done.load(std::memory_order_acquire) && state_->error != nullptr;
}

void JobHandle::Complete() const {
  if (!state_) return;
  if (!state_->done.load(std::memory_order_acquire)) state_->owner->Wait(state_);
  if (state_->error) std::rethrow_exception(state_->error);
}

JobSystem::JobSystem(int workerCount) : impl_(std::make_unique<JobSystemImpl>()) {
  if (workerCount < 0) {
    throw std::invalid_argument("JobSystem: negative worker count " + std::to_string(workerCount));
  }
  if (workerCount == 0) {
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    // Eight hardware threads give 7 workers; an unknown count, reported as 0, gives 1.
    workerCount = std::max(1, hardware - 1);
  }
  impl_->workers.reserve(static_cast<std::size_t>(workerCount));
  for (int i = 0; i < workerCount; ++i) {
    // The raw pointer stays valid because the destructor joins every worker before impl_ is
    // released.
    impl_->workers.emplace_back([impl = impl_.get()] { impl->WorkerLoop(); });
  }
}

JobSystem::~JobSystem() {
  // Workers drain the queue before leaving (dependants released meanwhile included), so no
  // handle is left pending forever.
  {
    // Set under the mutex so that a worker cannot miss the change between testing its predicate
    // and going to sleep.
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->workAvailable.notify_all();
  for (auto& worker : impl_->workers) worker.join();
}

JobSystem& JobSystem::Instance() {
  static JobSystem instance;
  return instance;
}

void JobSystem::SetPollsWait(bool wait) {
  impl_->pollsWait.store(wait, std::memory_order_relaxed);
}

int JobSystem::WorkerCount() const {
  return static_cast<int>(impl_->workers.size());
}

JobHandle JobSystem::Schedule(std::function<void()> work, std::span<const JobHandle> dependsOn) {
  return impl_->Add(std::move(work), dependsOn);
}

JobHandle JobSystem::Schedule(std::function<void()> work, const JobHandle& dependsOn) {
  // The one-element span views the caller's handle, which Add reads only during the call; a
  // default handle is skipped there.
  return impl_->Add(std::move(work), std::span<const JobHandle>(&dependsOn, 1));
}

JobHandle JobSystem::ScheduleParallelFor(int length, int innerBatchCount,
                                         std::function<void(int)> body,
                                         const JobHandle& dependsOn) {
  if (length < 0) throw std::invalid_argument("ScheduleParallelFor: negative length");
  if (innerBatchCount < 1) innerBatchCount = 1;
  std::vector<JobHandle> batches;
  // Length 10 with batches of 4 gives [0, 4), [4, 8) and [8, 10).
  for (int begin = 0; begin < length; begin += innerBatchCount) {
    const int end = std::min(length, begin + innerBatchCount);
    // Each batch owns a copy of the body, so a mutable job is never shared between threads.
    batches.push_back(Schedule(
        [body, begin, end]() mutable {
          for (int i = begin; i < end; ++i) body(i);
        },
        dependsOn));
  }
  // With length 0 the result still waits for dependsOn and carries its error.
  if (batches.empty()) batches.push_back(dependsOn);
  return CombineDependencies(batches);
}

JobHandle JobSystem::CombineDependencies(std::span<const JobHandle> handles) {
  return impl_->Add(nullptr, handles);
}

}  // namespace engine::jobs
