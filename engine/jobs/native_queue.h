#pragma once

#include <deque>
#include <memory>
#include <stdexcept>

#include "engine/jobs/native_array.h"

namespace engine::jobs {

// A first-in-first-out queue for jobs (for example the work queue of a flood fill), with the same
// copy and Dispose rules as NativeArray. One thread uses it at a time.
template <typename T>
class NativeQueue {
 public:
  NativeQueue() = default;
  explicit NativeQueue(Allocator allocator)
      : storage_(detail::MakeStorage<std::deque<T>>(allocator, "NativeQueue")) {}

  bool IsCreated() const { return storage_ && !storage_->disposed.load(std::memory_order_acquire); }
  int Count() const { return storage_ ? static_cast<int>(storage_->items.size()) : 0; }
  bool IsEmpty() const { return Count() == 0; }

  void Enqueue(const T& value) const { Items().push_back(value); }
  // Throws when the queue is empty; TryDequeue is the non-throwing form.
  T Dequeue() const {
    auto& items = Items();
    if (items.empty()) throw std::out_of_range("NativeQueue::Dequeue on an empty queue");
    T value = items.front();
    items.pop_front();
    return value;
  }
  bool TryDequeue(T& value) const {
    auto& items = Items();
    if (items.empty()) return false;
    value = items.front();
    items.pop_front();
    return true;
  }
  const T& Peek() const {
    auto& items = Items();
    if (items.empty()) throw std::out_of_range("NativeQueue::Peek on an empty queue");
    return items.front();
  }
  void Clear() const { Items().clear(); }

  void Dispose() {
    if (storage_) {
      storage_->disposed.store(true, std::memory_order_release);
      storage_.reset();
    }
  }

 private:
  std::deque<T>& Items() const {
    if (!IsCreated()) throw std::logic_error("NativeQueue used after Dispose or before creation");
    return storage_->items;
  }

  std::shared_ptr<detail::NativeStorage<std::deque<T>>> storage_;
};

}  // namespace engine::jobs
