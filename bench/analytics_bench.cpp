// Costs of the analytics service on the shipped event table, with the device and the base
// parameters (each base parameter saves the analytics record into the in-memory store), the
// debug-log back-end (log echo off) and a back-end that only counts: a funnel step that was
// already passed (some systems try one every frame), and a delivered generic event of 25
// parameters plus the nine base parameters.
#include <benchmark/benchmark.h>

#include "bench/shipped_analytics.h"
#include "telemetry/game_analytics/onboarding_funnel.h"

namespace {

using namespace bench_analytics;
using Fixture = ShippedAnalytics;

void BM_AlreadyPassedFunnelStep(benchmark::State& state) {
  Fixture f;
  const std::string step = ga::FunnelStepsConstantsInitialOnboarding::D0104CollectedVoxels;
  ga::SendOnboardingStep(f.service, step);
  for (auto _ : state) ga::SendOnboardingStep(f.service, step);
  if (f.counter->delivered != 1) state.SkipWithError("the step went out again");
}
BENCHMARK(BM_AlreadyPassedFunnelStep)->Unit(benchmark::kMicrosecond);

void BM_Delivered25ParameterEvent(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) f.service.SendEvent("BenchEvent", &f.values);
  state.counters["parameters"] = 34;
  if (f.counter->delivered != static_cast<long long>(state.iterations())) {
    state.SkipWithError("events were lost");
  }
}
BENCHMARK(BM_Delivered25ParameterEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
