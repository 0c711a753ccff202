/*
 * Carries progress from a unit of work to its listeners, singly or averaged over several senders.
 * A report to a Progress fires its events, the AggregatedProgress subscribed to them recomputes,
 * then calls its listeners first and its own event subscribers second. The subscriptions capture
 * this, so they have to be removed before the aggregate goes away, which the destructor does
 * through Dispose.
 */
#include "core/base/progress.h"

namespace quillast::base {

void Progress::Report(float value) {
  // Stored before the event fires: OnSessionProgress ignores the event's argument and reads
  // ProgressValue() back from each sender.
  progressValue_ = value;
  onProgressUpdated_.Invoke(value);
}

void Progress::Report(const std::string& message) {
  onMessageUpdated_.Invoke(message);
}

void Progress::Report(float value, const std::string& message) {
  Report(value);
  Report(message);
}

AggregatedProgress::AggregatedProgress(std::vector<IProgressSender*> sessions) {
  sessions_.reserve(sessions.size());
  for (IProgressSender* sender : sessions) {
    Session session{sender, 0, 0};
    session.ProgressSubscription =
        sender->OnProgressUpdated().Subscribe([this](float) { OnSessionProgress(); });
    session.MessageSubscription = sender->OnMessageUpdated().Subscribe(
        [this](const std::string& message) { OnSessionMessage(message); });
    sessions_.push_back(session);
  }
}

AggregatedProgress::~AggregatedProgress() {
  Dispose();
}

void AggregatedProgress::AddListeners(const std::vector<IProgressReceiver*>& listeners) {
  progressListeners_.insert(progressListeners_.end(), listeners.begin(), listeners.end());
}

void AggregatedProgress::OnSessionProgress() {
  // Every sender counts, those not started yet with what they hold (0 at first).
  float sum = 0;
  for (const Session& session : sessions_) sum += session.Sender->ProgressValue();
  // Four senders at 1, 1, 0.5 and 0 give 2.5 / 4 = 0.625.
  const float average = sessions_.empty() ? 0.0f : sum / static_cast<float>(sessions_.size());
  progressValue_ = average;
  const std::vector<IProgressReceiver*> listeners = progressListeners_;
  for (IProgressReceiver* listener : listeners) listener->Report(average);
  onProgressUpdated_.Invoke(average);
}

void AggregatedProgress::OnSessionMessage(const std::string& message) {
  const std::vector<IProgressReceiver*> listeners = progressListeners_;
  for (IProgressReceiver* listener : listeners) listener->Report(message);
  onMessageUpdated_.Invoke(message);
}

// Clearing sessions_ makes a second call harmless to the senders, as when the destructor runs
// after an explicit Dispose.
void AggregatedProgress::Dispose() {
  for (const Session& session : sessions_) {
    session.Sender->OnProgressUpdated().Unsubscribe(session.ProgressSubscription);
    session.Sender->OnMessageUpdated().Unsubscribe(session.MessageSubscription);
  }
  onProgressUpdated_.Clear();
  onMessageUpdated_.Clear();
  sessions_.clear();
  progressListeners_.clear();
  progressValue_ = -1;
}

}  // namespace quillast::base
