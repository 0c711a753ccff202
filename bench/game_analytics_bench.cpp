// Costs of the performance sampling of an attempt: a frame's share of the capture loop (a sample
// every 5 frames with the game's heap probe, over a heap of 200 000 live blocks with freed holes
// between them), and one moment's report with both buffers at 1080 samples through the shipped
// table, its base parameters, the debug-log back-end and a counting back-end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/shipped_analytics.h"
#include "engine/sdk/heap_usage.h"
#include "engine/tasks/scheduler.h"
#include "telemetry/analytics/tech_performance_event_sender.h"

namespace {

using namespace bench_analytics;
using qa::TechPerformanceEventOptions;
using qa::TechPerformanceEventSender;

constexpr float kFrame = 1.0f / 60.0f;

// 200 000 live blocks of mixed sizes, each with a freed neighbour, so the allocator holds as many
// free holes as live blocks.
class FragmentedHeap {
 public:
  FragmentedHeap() {
    std::vector<void*> all;
    all.reserve(400000);
    for (int i = 0; i < 400000; ++i) all.push_back(std::malloc(32 + (i % 7) * 16));
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (i % 2 == 0) {
        std::free(all[i]);
      } else {
        live_.push_back(all[i]);
      }
    }
  }
  ~FragmentedHeap() {
    for (void* block : live_) std::free(block);
  }
  FragmentedHeap(const FragmentedHeap&) = delete;
  FragmentedHeap& operator=(const FragmentedHeap&) = delete;

 private:
  std::vector<void*> live_;
};

void BM_TechPerformanceFrame(benchmark::State& state) {
  ShippedAnalytics analytics;
  FragmentedHeap heap;
  engine::tasks::Scheduler scheduler;
  float frameTime = kFrame;
  // One report at the start and the next an hour later: every frame of the run samples or waits.
  auto sender = TechPerformanceEventSender::Create(
      analytics.service,
      {[&frameTime] { return frameTime; }, engine::sdk::HeapBytesInUse,
       engine::sdk::SystemMemoryMegabytes(), &scheduler},
      TechPerformanceEventOptions({{0, 3600}}, 5, "LevelTechPerformance"));
  sender->SendEvents().Forget();
  for (auto _ : state) scheduler.Tick(kFrame, frameTime);
  state.counters["samples"] = static_cast<double>(sender->SampleCount());
  if (!sender->IsRunning()) state.SkipWithError("sampling ended within the run");
}
BENCHMARK(BM_TechPerformanceFrame)->Unit(benchmark::kMicrosecond)->Iterations(200000);

void BM_TechPerformanceSend(benchmark::State& state) {
  ShippedAnalytics analytics;
  const long long before = analytics.counter->delivered;
  std::size_t heapBytes = 0;
  float frameTime = kFrame;
  for (auto _ : state) {
    engine::tasks::Scheduler scheduler;
    // A sample every frame for 18 s fills both buffers to their 1080 places.
    auto sender = TechPerformanceEventSender::Create(
        analytics.service,
        {[&frameTime] { return frameTime; }, [&heapBytes] { return heapBytes; }, 16000, &scheduler},
        TechPerformanceEventOptions({{18}}, 1, "LevelTechPerformance"));
    sender->SendEvents().Forget();
    for (int frame = 0; frame < 1079; ++frame) {
      frameTime = kFrame * (0.5f + static_cast<float>((frame * 37) % 101) / 100.0f);
      heapBytes = (200u << 20) + static_cast<std::size_t>((frame * 7919) % 5000) * 4096u;
      scheduler.Tick(kFrame, frameTime);
    }
    const long long sent = analytics.counter->delivered;
    const auto start = std::chrono::steady_clock::now();
    while (analytics.counter->delivered == sent) scheduler.Tick(kFrame, frameTime);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (sender->SampleCount() < 1080) state.SkipWithError("the buffers were not full");
  }
  if (analytics.counter->delivered - before != static_cast<long long>(state.iterations())) {
    state.SkipWithError("reports were lost");
  }
}
BENCHMARK(BM_TechPerformanceSend)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
