#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace engine::audio {

// A fixed-size queue between one producer thread and one consumer thread, without locks or
// allocation. Push fails when the queue is full.
template <class T, std::size_t N>
class SpscQueue {
  static_assert((N & (N - 1)) == 0, "the capacity is a power of two");

 public:
  bool Push(const T& value) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == N) return false;
    items_[tail & (N - 1)] = value;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  bool Pop(T& out) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    out = items_[head & (N - 1)];
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, N> items_{};
  alignas(64) std::atomic<std::size_t> head_{0};
  alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace engine::audio
