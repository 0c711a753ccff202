#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/task.h"

namespace engine::tasks {
class Scheduler;
}

namespace quillast::analytics {

class IAnalyticsService;

// When and how often the performance of an attempt is reported.
struct TechPerformanceEventOptions {
  // Absent moments take the default list (0, 1, 3, 5, 10, then every 10 up to 90). Frames
  // between samples below 1 fail with std::invalid_argument naming the value.
  TechPerformanceEventOptions(std::optional<std::vector<std::int32_t>> sendingMoments,
                              std::int32_t sampleCaptureFramesInterval, std::string eventId);

  static std::vector<std::int32_t> DefaultSendingMoments();

  std::vector<std::int32_t> SendingMoments;  // seconds after the start, in increasing order
  std::int32_t SampleCaptureFramesInterval;
  std::string EventId;
};

// What the sampler reads: the unscaled duration of the last frame in seconds, the heap in use in
// bytes, the device's memory in megabytes, and the scheduler its waits run on.
struct TechPerformanceProbes {
  std::function<float()> UnscaledDeltaTime;
  std::function<std::size_t()> HeapBytes;
  int SystemMemoryMb = 0;
  engine::tasks::Scheduler* Scheduler = nullptr;

  // The game's heap probe, device memory and scheduler, with `unscaledDeltaTime` for frames.
  static TechPerformanceProbes Game(std::function<float()> unscaledDeltaTime);
};

// Samples the frame rate and the heap every few frames from the start of an attempt and reports
// their statistics at the sending moments. Only its own routines hold it once started: it is
// freed when the capture loop ends, which is at the last moment's report.
class TechPerformanceEventSender final
    : public std::enable_shared_from_this<TechPerformanceEventSender> {
 public:
  // Absent options are (default moments, 5, "LevelTechPerformance").
  static std::shared_ptr<TechPerformanceEventSender> Create(
      IAnalyticsService& analyticsService, TechPerformanceProbes probes,
      std::optional<TechPerformanceEventOptions> options = std::nullopt);

  // Starts sampling (the first sample now) and ends after the last moment's report; game time
  // passes between differing moments, equal ones go out back to back.
  engine::tasks::Task<> SendEvents();

  // Reading a median sorts its buffer; a median of no samples is 0.
  float MedianFps();
  float MinFps() const { return _minFps; }
  float MaxFps() const { return _maxFps; }
  float MedianRamUsed();
  float MinRamUsed() const { return _minRamUsed; }
  float MaxRamUsed() const { return _maxRamUsed; }
  // The device's memory less the last memory sample, in megabytes.
  float RamAvailable() const;

  std::size_t SampleCount() const { return _fpsBuffer.size(); }
  std::size_t BufferCapacity() const { return _fpsBuffer.capacity(); }
  bool IsRunning() const { return _running; }

 private:
  TechPerformanceEventSender(IAnalyticsService& analyticsService, TechPerformanceProbes probes,
                             TechPerformanceEventOptions options);

  engine::tasks::Task<> CaptureLoop(std::shared_ptr<TechPerformanceEventSender> self);
  void TakeSample();
  void SendEvent(std::int32_t moment);
  static float Median(std::vector<float>& buffer);

  IAnalyticsService* _analyticsService;
  TechPerformanceProbes _probes;
  bool _running = false;
  TechPerformanceEventOptions _options;
  std::vector<float> _fpsBuffer;
  std::vector<float> _ramBuffer;
  float _minFps;
  float _maxFps;
  float _minRamUsed;
  float _maxRamUsed;
};

}  // namespace quillast::analytics
