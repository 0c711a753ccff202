#pragma once

#include <string>
#include <vector>

#include "core/events/game_event.h"

namespace quillast::base {

// A general progress sink over a value from 0 to 1.
class IProgress {
 public:
  virtual ~IProgress() = default;
  virtual void Report(float value) = 0;
};

// A progress sink that also takes a message line.
class IProgressReceiver : public IProgress {
 public:
  using IProgress::Report;
  virtual void Report(const std::string& message) = 0;
  virtual void Report(float value, const std::string& message) = 0;
};

// Something that announces progress values and messages.
class IProgressSender {
 public:
  virtual ~IProgressSender() = default;
  virtual tarnwell::events::GameEvent<float>& OnProgressUpdated() = 0;
  virtual tarnwell::events::GameEvent<std::string>& OnMessageUpdated() = 0;
  virtual float ProgressValue() const = 0;
  virtual void Dispose() = 0;
};

// The progress of one unit of work: what is reported to it is announced to its listeners.
class Progress final : public IProgressReceiver, public IProgressSender {
 public:
  void Report(float value) override;
  void Report(const std::string& message) override;
  void Report(float value, const std::string& message) override;

  tarnwell::events::GameEvent<float>& OnProgressUpdated() override { return onProgressUpdated_; }
  tarnwell::events::GameEvent<std::string>& OnMessageUpdated() override {
    return onMessageUpdated_;
  }
  float ProgressValue() const override { return progressValue_; }
  void Dispose() override {}

 private:
  tarnwell::events::GameEvent<float> onProgressUpdated_;
  tarnwell::events::GameEvent<std::string> onMessageUpdated_;
  float progressValue_ = 0;
};

// The average progress of several senders, forwarded with their latest messages to listeners.
// Listeners and senders must outlive it or its disposal.
class AggregatedProgress final : public IProgressSender {
 public:
  explicit AggregatedProgress(std::vector<IProgressSender*> sessions);
  AggregatedProgress(const AggregatedProgress&) = delete;
  AggregatedProgress& operator=(const AggregatedProgress&) = delete;
  ~AggregatedProgress() override;

  void AddListeners(const std::vector<IProgressReceiver*>& listeners);

  tarnwell::events::GameEvent<float>& OnProgressUpdated() override { return onProgressUpdated_; }
  tarnwell::events::GameEvent<std::string>& OnMessageUpdated() override {
    return onMessageUpdated_;
  }
  // The average over the senders, as last reported; -1 once disposed.
  float ProgressValue() const override { return progressValue_; }
  // Leaves the senders, forgets the listeners and its own subscribers.
  void Dispose() override;

 private:
  struct Session {
    IProgressSender* Sender;
    tarnwell::events::GameEvent<float>::Subscription ProgressSubscription;
    tarnwell::events::GameEvent<std::string>::Subscription MessageSubscription;
  };

  void OnSessionProgress();
  void OnSessionMessage(const std::string& message);

  tarnwell::events::GameEvent<float> onProgressUpdated_;
  tarnwell::events::GameEvent<std::string> onMessageUpdated_;
  std::vector<Session> sessions_;
  std::vector<IProgressReceiver*> progressListeners_;
  float progressValue_ = 0;
};

}  // namespace quillast::base
