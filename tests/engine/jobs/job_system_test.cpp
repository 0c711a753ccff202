/*
 * Checks how jobs are scheduled, chained, waited for and failed. A handle serves both to wait for
 * a job and to hold back later ones, and a failure travels along the same links. Most tests make a
 * small pool of their own, so the number of workers decides whether a free thread exists, and use
 * flags or sleeps to bring about the order they need.
 */
#include "engine/jobs/job_system.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/jobs/native_array.h"

namespace engine::jobs {
namespace {

TEST(JobSystemTest, PoolIsSizedToTheMachine) {
  // One hardware thread is left to the caller: 8 give 7 workers. hardware_concurrency may return 0
  // when it can't tell, and max then still gives one worker.
  const int hardware = static_cast<int>(std::thread::hardware_concurrency());
  EXPECT_EQ(JobSystem::Instance().WorkerCount(), std::max(1, hardware - 1));
  JobSystem two(2);
  EXPECT_EQ(two.WorkerCount(), 2);
}

TEST(JobSystemTest, DefaultHandleIsCompleted) {
  // Since an empty handle counts as done, it can stand for "no dependency", as in the first round
  // of the chain test below.
  JobHandle none;
  EXPECT_TRUE(none.IsCompleted());
  EXPECT_NO_THROW(none.Complete());
}

TEST(JobSystemTest, JobRunsOnAWorkerAndCompletes) {
  JobSystem system(2);
  std::atomic<std::thread::id> ranOn;
  NativeArray<int> out(1, Allocator::TempJob);
  // The array is captured by value, but copies share storage, so the job's write shows up in out
  // here.
  JobHandle handle = system.Schedule([out, &ranOn] {
    ranOn = std::this_thread::get_id();
    out[0] = 42;
  });
  handle.Complete();
  EXPECT_TRUE(handle.IsCompleted());
  EXPECT_EQ(out[0], 42);
  // Either a worker ran it or Complete() took it over on this thread; both are allowed.
  EXPECT_NE(ranOn.load(), std::thread::id());
}

TEST(JobSystemTest, ChainRunsInOrderAfterEachDependency) {
  JobSystem system(4);
  std::mutex mutex;
  std::vector<int> order;
  JobHandle last;
  for (int i = 0; i < 50; ++i) {
    last = system.Schedule(
        [i, &mutex, &order] {
          // The pause gives the other workers time to overtake if a dependency were ignored. The
          // lock keeps such a failure a wrong order instead of a data race.
          std::this_thread::sleep_for(std::chrono::microseconds(50));
          std::lock_guard lock(mutex);
          order.push_back(i);
        },
        last);
  }
  last.Complete();
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

TEST(JobSystemTest, DependentWaitsForAllOfSeveralDependencies) {
  JobSystem system(4);
  std::atomic<int> finished{0};
  std::vector<JobHandle> parts;
  for (int i = 0; i < 8; ++i) {
    parts.push_back(system.Schedule([&finished] {
      // Keeps parts unfinished while the dependant is scheduled, so one that waited for only some
      // of them would see fewer than 8.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      ++finished;
    }));
  }
  int seen = -1;
  JobHandle after = system.Schedule([&] { seen = finished.load(); }, parts);
  after.Complete();
  EXPECT_EQ(seen, 8);
}

TEST(JobSystemTest, IsCompletedTurnsTrueWithoutComplete) {
  JobSystem system(1);
  std::atomic<bool> release{false};
  JobHandle handle = system.Schedule([&release] {
    while (!release) std::this_thread::yield();
  });
  EXPECT_FALSE(handle.IsCompleted());
  release = true;
  // At most about five seconds of polling, so a job that never finishes fails the test instead of
  // hanging it.
  for (int i = 0; i < 5000 && !handle.IsCompleted(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(handle.IsCompleted());
}

TEST(JobSystemTest, WithPollsWaitingThePollFinishesTheJobAndFaultsStillDoNotWait) {
  JobSystem system(1);
  system.SetPollsWait(true);
  std::atomic<bool> started{false};
  NativeArray<int> out(1, Allocator::TempJob);
  // Busy the only worker so that the polled job is still queued: the poll runs it itself.
  JobHandle busy = system.Schedule([&started] {
    started = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  });
  while (!started) std::this_thread::yield();
  // The dependency on busy means the poll below has to see that job finished too before it can run
  // this one.
  JobHandle handle = system.Schedule([out] { out[0] = 7; }, busy);
  // Asked before the first poll of IsCompleted; the copy refers to the same job.
  EXPECT_FALSE(JobHandle(handle).IsFaulted());
  EXPECT_TRUE(handle.IsCompleted());
  EXPECT_TRUE(busy.IsCompleted());
  EXPECT_EQ(out[0], 7);
}

TEST(JobSystemTest, CompleteRethrowsTheJobsExceptionEveryTime) {
  JobSystem system(2);
  JobHandle handle = system.Schedule([] { throw std::runtime_error("mesh job failed"); });
  // Two rounds, because the exception stays with the job and isn't used up by the first rethrow.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      handle.Complete();
      FAIL() << "Complete() did not rethrow";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "mesh job failed");
    }
  }
  // Completed means no longer pending, not successful: a failed job is both completed and faulted.
  EXPECT_TRUE(handle.IsCompleted());
  EXPECT_TRUE(handle.IsFaulted());
}

TEST(JobSystemTest, FailureTravelsDownTheChainAndSkipsDependants) {
  JobSystem system(2);
  std::atomic<bool> dependantRan{false};
  JobHandle first = system.Schedule([] { throw std::runtime_error("first"); });
  JobHandle second = system.Schedule([&] { dependantRan = true; }, first);
  JobHandle third = system.Schedule([&] { dependantRan = true; }, second);
  // The third job raises the first one's error although neither it nor the second ever ran.
  EXPECT_THROW(third.Complete(), std::runtime_error);
  EXPECT_FALSE(dependantRan);
  EXPECT_TRUE(second.IsFaulted());
  // A job scheduled after the failed one completed is also refused its run.
  JobHandle late = system.Schedule([&] { dependantRan = true; }, first);
  EXPECT_THROW(late.Complete(), std::runtime_error);
  EXPECT_FALSE(dependantRan);
  // Independent jobs are untouched.
  JobHandle fine = system.Schedule([] {});
  EXPECT_NO_THROW(fine.Complete());
}

TEST(JobSystemTest, CompleteRunsAQueuedJobWhenEveryWorkerIsBusy) {
  JobSystem system(1);
  std::atomic<bool> release{false};
  JobHandle blocker = system.Schedule([&release] {
    while (!release) std::this_thread::yield();
  });
  std::thread::id ranOn;
  // The only worker spins in blocker, so this job can run only on the thread that calls Complete,
  // which the id check confirms.
  JobHandle queued = system.Schedule([&ranOn] { ranOn = std::this_thread::get_id(); });
  queued.Complete();  // would dead-wait if it relied on the single, blocked worker
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  // Must come before blocker.Complete(), which would otherwise wait for ever.
  release = true;
  blocker.Complete();
}

TEST(JobSystemTest, ParallelForVisitsEveryIndexOnce) {
  JobSystem system(4);
  NativeArray<int> hits(1000, Allocator::TempJob);
  // New arrays start at zero, so 1 means visited exactly once. 1000 is no multiple of 64, which
  // leaves a shorter last batch of 40 after 15 full ones.
  JobHandle handle = system.ScheduleParallelFor(1000, 64, [hits](int i) { hits[i] += 1; });
  handle.Complete();
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(hits[i], 1) << i;

  // No indices still gives a handle that can be completed.
  JobHandle empty = system.ScheduleParallelFor(0, 8, [](int) {});
  EXPECT_NO_THROW(empty.Complete());
  JobHandle failing = system.ScheduleParallelFor(100, 10, [](int i) {
    if (i == 55) throw std::out_of_range("index 55");
  });
  EXPECT_THROW(failing.Complete(), std::out_of_range);
}

// Execute without an argument runs once for the whole job. The array member shares its storage
// with the caller's array.
struct FillJob {
  NativeArray<int> values;
  int value;
  void Execute() {
    for (int& v : values) v = value;
  }
};

// Execute with an index runs once per index and touches that element alone, so batches can run
// side by side without a lock.
struct SquareJob {
  NativeArray<int> values;
  void Execute(int index) { values[index] = index * index; }
};

TEST(JobSystemTest, JobObjectsWithExecuteRunThroughTheDefaultPool) {
  NativeArray<int> values(16, Allocator::TempJob);
  JobHandle fill = Schedule(FillJob{values, 7});
  // Without the dependency on fill, its 7s could overwrite the squares. values[0] being 0 and not
  // 7 shows the order held.
  JobHandle square = ScheduleParallelFor(SquareJob{values}, 8, 3, fill);
  JobHandle both = CombineDependencies({fill, square});
  both.Complete();
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(values[7], 49);
  values.Dispose();
}

TEST(JobSystemTest, ShutdownRunsEverythingStillScheduled) {
  std::atomic<int> ran{0};
  std::vector<JobHandle> handles;
  {
    JobSystem system(2);
    JobHandle last;
    // A chain, so the pool's destructor must also run jobs whose dependency hasn't finished yet.
    // The last handle is kept to show that it still answers after the pool is gone.
    for (int i = 0; i < 20; ++i) last = system.Schedule([&ran] { ++ran; }, last);
    handles.push_back(last);
  }
  EXPECT_EQ(ran.load(), 20);
  EXPECT_TRUE(handles.back().IsCompleted());
}

}  // namespace
}  // namespace engine::jobs
