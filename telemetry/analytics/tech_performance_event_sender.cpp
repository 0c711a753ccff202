/*
 * Samples frame rate and heap use every few frames and sends an analytics event with their medians
 * and extremes at set moments. SendEvents starts CaptureLoop alongside itself, waits from one
 * moment to the next, and clears `_running` at the end so that the loop stops. Both coroutines
 * hold a shared pointer to the sender, which keeps it alive while they are suspended. Samples are
 * never discarded between events, so each event covers everything since the start. The analytics
 * service is held by plain pointer and must outlive the sender.
 */
#include "telemetry/analytics/tech_performance_event_sender.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/sdk/device_info.h"
#include "engine/sdk/heap_usage.h"
#include "engine/tasks/scheduler.h"
#include "telemetry/analytics/i_analytics_service.h"

namespace quillast::analytics {

namespace {

constexpr float kLargest = std::numeric_limits<float>::max();  // 3.4028235e38
constexpr float kBytesToMegabytes = 1.0f / (1024.0f * 1024.0f);

}  // namespace

TechPerformanceEventOptions::TechPerformanceEventOptions(
    std::optional<std::vector<std::int32_t>> sendingMoments,
    std::int32_t sampleCaptureFramesInterval, std::string eventId)
    : SendingMoments(sendingMoments ? std::move(*sendingMoments) : DefaultSendingMoments()),
      SampleCaptureFramesInterval(sampleCaptureFramesInterval),
      EventId(std::move(eventId)) {
  // With an interval of 0 CaptureLoop would never wait for a frame and would spin forever; the
  // constructor also divides by this value.
  if (SampleCaptureFramesInterval < 1) {
    throw std::invalid_argument(
        "TechPerformanceEventOptions: frames between samples must be at least 1, not " +
        std::to_string(SampleCaptureFramesInterval));
  }
}

std::vector<std::int32_t> TechPerformanceEventOptions::DefaultSendingMoments() {
  return {0, 1, 3, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90};
}

TechPerformanceProbes TechPerformanceProbes::Game(std::function<float()> unscaledDeltaTime) {
  // The heap probe is stored as a function and called for each sample, while the system memory
  // size is read once, here.
  return {std::move(unscaledDeltaTime), engine::sdk::HeapBytesInUse,
          engine::sdk::SystemMemoryMegabytes(), &engine::tasks::Scheduler::Main()};
}

std::shared_ptr<TechPerformanceEventSender> TechPerformanceEventSender::Create(
    IAnalyticsService& analyticsService, TechPerformanceProbes probes,
    std::optional<TechPerformanceEventOptions> options) {
  if (!options) options.emplace(std::nullopt, 5, "LevelTechPerformance");
  // SendEvents calls shared_from_this, which needs the sender to be owned by a shared_ptr from the
  // start.
  return std::shared_ptr<TechPerformanceEventSender>(
      new TechPerformanceEventSender(analyticsService, std::move(probes), std::move(*options)));
}

TechPerformanceEventSender::TechPerformanceEventSender(IAnalyticsService& analyticsService,
                                                       TechPerformanceProbes probes,
                                                       TechPerformanceEventOptions options)
    : _analyticsService(&analyticsService),
      _probes(std::move(probes)),
      _options(std::move(options)),
      _minFps(kLargest),
      _maxFps(-kLargest),
      _minRamUsed(kLargest),
      _maxRamUsed(-kLargest) {
  if (!_probes.Scheduler) _probes.Scheduler = &engine::tasks::Scheduler::Main();
  // Room for the samples of the whole window at 60 frames a second, so sampling never allocates.
  std::int32_t last = 0;
  for (std::int32_t moment : _options.SendingMoments) last = std::max(last, moment);
  const std::int32_t interval = _options.SampleCaptureFramesInterval;
  // Division rounded up: an interval of 5 gives 64 / 5 = 12 samples a second, and with a last
  // moment of 90 the capacity is 1080.
  const auto perSecond = static_cast<std::size_t>((60 + interval - 1) / interval);
  const std::size_t capacity = static_cast<std::size_t>(last) * perSecond;
  _fpsBuffer.reserve(capacity);
  _ramBuffer.reserve(capacity);
}

engine::tasks::Task<> TechPerformanceEventSender::SendEvents() {
  auto self = shared_from_this();
  if (_options.SendingMoments.empty()) co_return;
  _running = true;
  CaptureLoop(self).Forget();
  std::int32_t previous = 0;
  // Moments count from the start, not from each other, so the wait is the difference: 0, 1, 3, 5
  // waits 1, 2 and 2 seconds.
  for (const std::int32_t moment : _options.SendingMoments) {
    // A moment below the previous one is overdue: it goes out at once.
    if (moment > previous) {
      auto wait = _probes.Scheduler->Delay(static_cast<float>(moment - previous));
      co_await wait;
    }
    previous = moment;
    SendEvent(moment);
  }
  // Nothing is reported after the last moment, so sampling stops and the sender is let go.
  _running = false;
}

// Takes the owner as a by-value parameter, which the coroutine frame stores. `_running` is checked
// just before a sample, so once it is cleared no more are taken, though the loop may still wait
// out the current interval before it ends and releases the sender.
engine::tasks::Task<> TechPerformanceEventSender::CaptureLoop(
    std::shared_ptr<TechPerformanceEventSender> self) {
  while (self->_running) {
    self->TakeSample();
    for (std::int32_t frame = 0; frame < self->_options.SampleCaptureFramesInterval; ++frame) {
      auto wait = self->_probes.Scheduler->NextFrame();
      co_await wait;
    }
  }
}

void TechPerformanceEventSender::TakeSample() {
  const float frameTime = _probes.UnscaledDeltaTime ? _probes.UnscaledDeltaTime() : 0.0f;
  // Written as a negated comparison so that NaN is rejected along with zero and negative times. A
  // missing frame-time probe yields 0, so it records nothing.
  if (!(frameTime > 0.0f) || !std::isfinite(frameTime)) return;
  const float fps = 1.0f / frameTime;
  const float ram =
      _probes.HeapBytes ? static_cast<float>(_probes.HeapBytes()) * kBytesToMegabytes : 0.0f;
  // Both buffers grow together, so they hold the same number of samples.
  _fpsBuffer.push_back(fps);
  _ramBuffer.push_back(ram);
  _minFps = std::min(_minFps, fps);
  _maxFps = std::max(_maxFps, fps);
  _minRamUsed = std::min(_minRamUsed, ram);
  _maxRamUsed = std::max(_maxRamUsed, ram);
}

void TechPerformanceEventSender::SendEvent(std::int32_t moment) {
  ParameterMap values;
  values.reserve(8);
  values.Add("timing_id", moment);
  values.Add("median_fps", MedianFps());
  values.Add("min_fps", _minFps);
  values.Add("max_fps", _maxFps);
  values.Add("median_ram_used", MedianRamUsed());
  values.Add("min_ram_used", _minRamUsed);
  values.Add("max_ram_used", _maxRamUsed);
  // After the memory median's sort, so the last entry is the largest sample so far.
  values.Add("ram_available", RamAvailable());
  _analyticsService->SendEvent(_options.EventId, &values, nullptr);
}

// Sorts the caller's buffer in place, so the order of sampling is lost; the extremes are tracked
// apart and do not depend on it. For 30, 60, 50, 40 the sorted middle pair is 40 and 50, giving
// 45.
float TechPerformanceEventSender::Median(std::vector<float>& buffer) {
  if (buffer.empty()) return 0.0f;
  std::sort(buffer.begin(), buffer.end());
  const std::size_t half = buffer.size() / 2;
  if (buffer.size() % 2 == 1) return buffer[half];
  return (buffer[half] + buffer[half - 1]) / 2.0f;
}

float TechPerformanceEventSender::MedianFps() {
  return Median(_fpsBuffer);
}

float TechPerformanceEventSender::MedianRamUsed() {
  return Median(_ramBuffer);
}

// Total memory less the last buffer entry, which is the peak only while the buffer is sorted;
// straight after TakeSample it would be the newest sample. With 8192 MB in total and a peak of 300
// the result is 7892.
float TechPerformanceEventSender::RamAvailable() const {
  const float used = _ramBuffer.empty() ? 0.0f : _ramBuffer.back();
  return static_cast<float>(_probes.SystemMemoryMb) - used;
}

}  // namespace quillast::analytics
