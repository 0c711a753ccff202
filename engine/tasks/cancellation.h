#pragma once

#include <exception>
#include <memory>

namespace engine::tasks {

// Thrown at a wait whose token is cancelled. It unwinds the task and every task awaiting it; a
// task that ends this way counts as cancelled, not failed, and is never reported.
class OperationCanceled : public std::exception {
 public:
  const char* what() const noexcept override { return "the operation was cancelled"; }
};

namespace detail {
struct CancellationState {
  bool cancelled = false;
};
}  // namespace detail

// A read-only view of a cancellation source. A default token is never cancelled.
class CancellationToken {
 public:
  CancellationToken() = default;

  bool IsCancellationRequested() const { return state_ && state_->cancelled; }
  bool CanBeCanceled() const { return state_ != nullptr; }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
  }
  static CancellationToken None() { return {}; }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<const detail::CancellationState> state)
      : state_(std::move(state)) {}

  std::shared_ptr<const detail::CancellationState> state_;
};

// Owns the cancellation of the tasks given its token. Tokens stay valid after the source is gone;
// destroying a source does not cancel it.
class CancellationSource {
 public:
  CancellationSource() : state_(std::make_shared<detail::CancellationState>()) {}

  CancellationToken Token() const { return CancellationToken(state_); }
  void Cancel() { state_->cancelled = true; }
  bool IsCancellationRequested() const { return state_->cancelled; }

 private:
  std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine::tasks
