/*
 * Runs the world's ticks until a frame limit, a time limit or the quit check ends them, timing
 * each tick on the steady clock. The collected times are then reduced to a median and a 99th
 * percentile, which FormatSummary prints with the totals. Time slept between frames counts towards
 * the wall time but not the frame times.
 */
#include "app/main_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/scene/world.h"

namespace tarnwell::app {

MainLoop::MainLoop(engine::scene::World& world, bool headless)
    : world_(world), headless_(headless) {}

RunSummary MainLoop::Run(const RunLimits& limits) {
  using Clock = std::chrono::steady_clock;
  RunLimits effective = limits;
  // Only a headless run with neither limit gets the default; a windowed one goes on until the quit
  // check says stop.
  if (headless_ && !effective.frames && !effective.seconds) {
    effective.seconds = kDefaultHeadlessSeconds;
  }
  std::vector<double> frameMs;
  RunSummary summary;
  const auto start = Clock::now();
  auto last = start;
  auto nextFrame = start;
  while (true) {
    if (effective.frames && summary.frames >= *effective.frames) break;
    // A small tolerance: 300 steps of 1/60 s make 5 s even with float rounding.
    if (effective.seconds && summary.simulatedSeconds >= *effective.seconds - 1e-9) break;
    if (quit_ && quit_()) break;
    double delta = kHeadlessStep;
    if (!headless_) {
      const int rate = world_.GetTime().TargetFrameRate();
      if (rate > 0) std::this_thread::sleep_until(nextFrame);
      const auto now = Clock::now();
      // The first frame has no earlier one to measure from, so it takes the fixed step.
      delta =
          summary.frames == 0 ? kHeadlessStep : std::chrono::duration<double>(now - last).count();
      last = now;
      if (rate > 0) {
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        // A late frame moves the schedule to now instead of leaving a backlog of short frames.
        // With a 20 ms period, a frame due at 100 ms but begun at 135 puts the next at 135, not
        // 120.
        nextFrame = std::max(nextFrame + period, now);
      }
    }
    const auto before = Clock::now();
    world_.Tick(delta);
    const auto after = Clock::now();
    frameMs.push_back(std::chrono::duration<double, std::milli>(after - before).count());
    summary.simulatedSeconds += delta;
    ++summary.frames;
  }
  summary.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  FrameTimeStats(std::move(frameMs), summary.medianFrameMs, summary.p99FrameMs);
  return summary;
}

void FrameTimeStats(std::vector<double> frameMs, double& median, double& p99) {
  median = p99 = 0;
  if (frameMs.empty()) return;
  std::sort(frameMs.begin(), frameMs.end());
  const std::size_t n = frameMs.size();
  median = n % 2 ? frameMs[n / 2] : (frameMs[n / 2 - 1] + frameMs[n / 2]) / 2;
  // Ranks count from one, hence the minus one below: 200 samples give rank 198, index 197, while
  // 50 give rank 50, the slowest frame.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
  p99 = frameMs[std::clamp<std::size_t>(rank, 1, n) - 1];
}

std::string FormatSummary(const RunSummary& s) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "tarnwell: frames %lld, simulated %.3f s, wall %.3f s, frame time median %.4f ms, "
                "p99 %.4f ms",
                static_cast<long long>(s.frames), s.simulatedSeconds, s.wallSeconds,
                s.medianFrameMs, s.p99FrameMs);
  return buf;
}

}  // namespace tarnwell::app
