#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/tasks/cancellation.h"

namespace engine::tasks {

enum class TaskStatus { Pending, Succeeded, Canceled, Faulted };

// Receives exceptions of tasks nobody awaits (forgotten or dropped while running).
using UnobservedExceptionHandler = std::function<void(std::exception_ptr)>;
// Installs the handler; an empty one restores the default, which logs the exception.
void SetUnobservedExceptionHandler(UnobservedExceptionHandler handler);
void ReportUnobservedException(std::exception_ptr error) noexcept;

template <class T = void>
class Task;

namespace detail {

struct PromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
  bool canceled = false;
  bool detached = false;

  // Tasks run at once, up to their first wait that cannot finish immediately.
  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
      PromiseBase& p = self.promise();
      if (p.continuation) return p.continuation;
      if (p.detached) {
        const std::exception_ptr error = p.error;
        self.destroy();
        if (error) ReportUnobservedException(error);
      }
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  void unhandled_exception() noexcept {
    try {
      throw;
    } catch (const OperationCanceled&) {
      canceled = true;
    } catch (...) {
      error = std::current_exception();
    }
  }

  TaskStatus Status(bool done) const {
    if (!done) return TaskStatus::Pending;
    if (error) return TaskStatus::Faulted;
    return canceled ? TaskStatus::Canceled : TaskStatus::Succeeded;
  }
  void RethrowIfFailed() const {
    if (error) std::rethrow_exception(error);
    if (canceled) throw OperationCanceled();
  }
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
};

}  // namespace detail

// A coroutine task that starts running when called. Awaiting a finished task continues at once;
// awaiting an unfinished one suspends until it ends. A task's result is taken once.
// A task dropped while still running goes on by itself, like a forgotten one.
template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) noexcept : handle_(h) {}
  Task(Task&& other) noexcept
      : handle_(std::exchange(other.handle_, {})),
        observed_(std::exchange(other.observed_, false)) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
      observed_ = std::exchange(other.observed_, false);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  bool IsCompleted() const { return !handle_ || handle_.done(); }
  TaskStatus Status() const {
    return handle_ ? handle_.promise().Status(handle_.done()) : TaskStatus::Succeeded;
  }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }

  // The result of a completed task: its value, its exception, or OperationCanceled.
  T Result() {
    observed_ = true;
    if (!handle_) {
      if constexpr (std::is_void_v<T>) return;
    }
    handle_.promise().RethrowIfFailed();
    if constexpr (!std::is_void_v<T>) return std::move(*handle_.promise().value);
  }

  // Lets the task run on unobserved; an exception it ends with is reported, a cancellation not.
  void Forget() { Release(); }

  // Waits for the task and yields its result (or rethrows its failure).
  auto operator co_await() noexcept {
    struct Awaiter {
      Task& task;
      bool await_ready() const noexcept { return task.IsCompleted(); }
      void await_suspend(std::coroutine_handle<> waiting) noexcept {
        task.handle_.promise().continuation = waiting;
      }
      T await_resume() { return task.Result(); }
    };
    return Awaiter{*this};
  }

  // Waits for the task to end without taking its result or its failure.
  auto WhenDone() noexcept {
    struct Awaiter {
      Task& task;
      bool await_ready() const noexcept { return task.IsCompleted(); }
      void await_suspend(std::coroutine_handle<> waiting) noexcept {
        task.handle_.promise().continuation = waiting;
      }
      void await_resume() const noexcept {}
    };
    return Awaiter{*this};
  }

 private:
  void Release() noexcept {
    if (!handle_) return;
    Handle h = std::exchange(handle_, {});
    if (h.done()) {
      const std::exception_ptr error = h.promise().error;
      h.destroy();
      if (error && !observed_) ReportUnobservedException(error);
    } else {
      h.promise().detached = true;
    }
  }

  Handle handle_;
  bool observed_ = false;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

// A task that has already succeeded.
inline Task<> CompletedTask() {
  co_return;
}
template <class T>
Task<T> FromResult(T value) {
  co_return value;
}

}  // namespace engine::tasks
