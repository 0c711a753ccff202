#pragma once

#include <exception>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/task.h"

namespace engine::tasks {
namespace detail {

// After every task has ended: rethrows the first failure in argument order; a cancellation is
// passed on only when no task failed.
template <class... Tasks>
void RethrowFirstFailure(Tasks&... tasks) {
  std::exception_ptr failure;
  bool canceled = false;
  auto look = [&](auto& task) {
    if (task.IsFaulted() && !failure) {
      try {
        task.Result();
      } catch (...) {
        failure = std::current_exception();
      }
    }
    canceled = canceled || task.IsCanceled();
  };
  (look(tasks), ...);
  if (failure) std::rethrow_exception(failure);
  if (canceled) throw OperationCanceled();
}

}  // namespace detail

// Ends when every task has ended (they all run already, side by side).
inline Task<> WhenAll(std::vector<Task<>> tasks) {
  for (auto& task : tasks) co_await task.WhenDone();
  std::exception_ptr failure;
  bool canceled = false;
  for (auto& task : tasks) {
    try {
      task.Result();
    } catch (const OperationCanceled&) {
      canceled = true;
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
  if (canceled) throw OperationCanceled();
}

// The results in the order of the tasks.
template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  for (auto& task : tasks) co_await task.WhenDone();
  std::exception_ptr failure;
  bool canceled = false;
  std::vector<T> results;
  results.reserve(tasks.size());
  for (auto& task : tasks) {
    try {
      results.push_back(task.Result());
    } catch (const OperationCanceled&) {
      canceled = true;
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
  if (canceled) throw OperationCanceled();
  co_return results;
}

template <class... Ts>
requires(sizeof...(Ts) > 0 && (std::is_void_v<Ts> && ...)) Task<> WhenAll(Task<Ts>... tasks) {
  (co_await tasks.WhenDone(), ...);
  detail::RethrowFirstFailure(tasks...);
}

template <class... Ts>
requires(sizeof...(Ts) > 0 &&
         (!std::is_void_v<Ts> && ...)) Task<std::tuple<Ts...>> WhenAll(Task<Ts>... tasks) {
  (co_await tasks.WhenDone(), ...);
  detail::RethrowFirstFailure(tasks...);
  co_return std::tuple<Ts...>(tasks.Result()...);
}

}  // namespace engine::tasks
