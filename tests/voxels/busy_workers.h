#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/jobs/job_system.h"

namespace quillast::voxel_engine::testing {

// Keeps every worker of the job pool busy while it lives, so that a job scheduled meanwhile
// cannot finish before the test says so (however the machine's threads are scheduled).
class BusyWorkers {
 public:
  BusyWorkers() : state_(std::make_shared<State>()) {
    auto& pool = engine::jobs::JobSystem::Instance();
    const int workers = pool.WorkerCount();
    for (int i = 0; i < workers; ++i) {
      handles_.push_back(pool.Schedule([state = state_] {
        state->started.fetch_add(1);
        while (!state->release.load()) std::this_thread::yield();
      }));
    }
    while (state_->started.load() < workers) std::this_thread::yield();
  }
  ~BusyWorkers() { Release(); }
  BusyWorkers(const BusyWorkers&) = delete;
  BusyWorkers& operator=(const BusyWorkers&) = delete;

  void Release() {
    state_->release.store(true);
    for (auto& h : handles_) h.Complete();
    handles_.clear();
  }

 private:
  struct State {
    std::atomic<int> started{0};
    std::atomic<bool> release{false};
  };
  std::shared_ptr<State> state_;
  std::vector<engine::jobs::JobHandle> handles_;
};

}  // namespace quillast::voxel_engine::testing
