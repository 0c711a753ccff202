#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::scene {
class World;
}

namespace tarnwell::app {

struct RunLimits {
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;  // of frame time (the sum of the frames' real deltas)
};

struct RunSummary {
  std::int64_t frames = 0;
  double simulatedSeconds = 0;
  double wallSeconds = 0;
  double medianFrameMs = 0;
  double p99FrameMs = 0;
};

// Drives the world's frames. Headless runs step exactly 1/60 s per frame, as fast as they can, so
// they repeat; windowed runs step by the real time that passed, paced to the world's target frame
// rate.
class MainLoop {
 public:
  static constexpr double kHeadlessStep = 1.0 / 60.0;
  // Headless runs given no limit stop after this much simulated time.
  static constexpr double kDefaultHeadlessSeconds = 60.0;

  MainLoop(engine::scene::World& world, bool headless);

  // Asked before every frame; true ends the run (a closed window, an interrupt).
  void SetQuitCheck(std::function<bool()> check) { quit_ = std::move(check); }

  RunSummary Run(const RunLimits& limits);

 private:
  engine::scene::World& world_;
  bool headless_;
  std::function<bool()> quit_;
};

// Median and 99th percentile (nearest rank) of frame times in milliseconds.
void FrameTimeStats(std::vector<double> frameMs, double& median, double& p99);

std::string FormatSummary(const RunSummary& summary);

}  // namespace tarnwell::app
