#pragma once

#include <cstdint>

namespace engine::scene {

// The clock of one world. The frame driver advances it; tests drive it explicitly.
class Time {
 public:
  // Scaled seconds of this frame (the fixed step while fixed callbacks run).
  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float seconds);
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  // Frames begun so far; 1 during the first frame.
  std::int64_t FrameCount() const { return frameCount_; }
  // Scaled seconds since start (the fixed-step time while fixed callbacks run).
  double TimeSinceStart() const { return inFixedStep_ ? fixedTime_ : time_; }
  double UnscaledTime() const { return unscaledTime_; }
  double FixedTime() const { return fixedTime_; }
  // Real seconds since start as the frame driver reports them.
  double RealtimeSinceStartup() const { return unscaledTime_; }
  bool InFixedTimeStep() const { return inFixedStep_; }
  // A frame never advances game time by more than this, so a stall does not cause a burst of
  // fixed steps.
  float MaximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float seconds);
  // Frames a second a windowed run is paced to; 0 or less runs as fast as it can. Headless runs
  // step 1/60 s whatever this says.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

  static constexpr float kDefaultFixedDeltaTime = 0.02f;

 private:
  friend class PlayerLoop;
  void BeginFrame(double unscaledDelta);
  // True while another fixed step is due; advances fixed time by one step.
  bool NextFixedStep();

  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float fixedDeltaTime_ = kDefaultFixedDeltaTime;
  float timeScale_ = 1.0f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  int targetFrameRate_ = 60;
  std::int64_t frameCount_ = 0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  bool inFixedStep_ = false;
};

}  // namespace engine::scene
