/*
 * Counts exceptions that repeat with the same stack text and hands the collected texts to the
 * analytics tracker. Each log message is filtered by type and thread, then matched against the
 * current slot of a small ring.
 */
#include "telemetry/game_analytics/ecs_systems_fail_tracker.h"

#include "engine/scene/time.h"
#include "telemetry/game_analytics/analytics_tracker.h"

namespace tarnwell::analytics {

void EcsSystemsFailTracker::Initialize() {
  mainThread_ = std::this_thread::get_id();
  subscription_ = engine::scene::SubscribeLog(
      [this](const engine::scene::LogMessage& message) { OnLogMessage(message); });
  _analyticsTracker = core::ServiceLocator::Get<AnalyticsTracker>();
}

void EcsSystemsFailTracker::OnLogMessage(const engine::scene::LogMessage& message) {
  if (message.type != engine::scene::LogType::Exception) return;
  if (std::this_thread::get_id() != mainThread_) return;
  const int frame = static_cast<int>(time_->FrameCount());
  ExceptionTraceElement* slot = &_trace[currentElementIndex];
  // Seen in frame 7, a text may come again in frame 7 or 8; in frame 9 the slot is cleared and
  // counting restarts.
  if (frame - slot->Frame >= 2) slot->Clear();
  if (slot->Stacktrace.empty() || slot->Stacktrace == message.stackTrace) {
    slot->Stacktrace = message.stackTrace;
    slot->Frame = frame;
    // Counts messages, not frames: two equal exceptions in one frame add two.
    if (++slot->Counter >= FailThreshold) Report();
    return;
  }
  currentElementIndex = (currentElementIndex + 1) % MaxTraceLength;
  slot = &_trace[currentElementIndex];
  slot->Stacktrace = message.stackTrace;
  slot->Frame = frame;
  slot->Counter = 1;
}

void EcsSystemsFailTracker::Report() {
  std::string text;
  for (int i = 0; i <= currentElementIndex; ++i) {
    text += std::to_string(i) + ":" + _trace[i].Stacktrace;
  }
  // Unsubscribing first: the report's own line must find no listener here.
  subscription_.reset();
  if (_analyticsTracker) _analyticsTracker->TrackEcsSystemsFail(text);
}

}  // namespace tarnwell::analytics
