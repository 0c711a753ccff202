#pragma once

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/jobs/allocator.h"

namespace engine::jobs {

namespace detail {

// Storage shared by every copy of one native container. Copies are cheap views (jobs take them by
// value); the storage itself stays alive until the last copy is gone, so a job that still holds a
// copy never reads freed memory even when the owner disposed early.
template <typename Items>
struct NativeStorage {
  Items items;
  Allocator allocator = Allocator::Invalid;
  std::atomic<bool> disposed{false};
};

template <typename Items>
std::shared_ptr<NativeStorage<Items>> MakeStorage(Allocator allocator, const char* what);

inline void CheckAllocator(Allocator allocator, const char* what) {
  if (allocator == Allocator::Invalid || allocator == Allocator::None) {
    throw std::invalid_argument(std::string(what) + ": allocator must be Temp, TempJob or " +
                                "Persistent, got " + AllocatorName(allocator));
  }
}

template <typename Items>
std::shared_ptr<NativeStorage<Items>> MakeStorage(Allocator allocator, const char* what) {
  CheckAllocator(allocator, what);
  auto storage = std::make_shared<NativeStorage<Items>>();
  storage->allocator = allocator;
  return storage;
}

}  // namespace detail

// A fixed-length array of plain values for jobs. Copying copies the reference, not the elements.
// Dispose() releases this copy's reference and marks the storage disposed for every copy
// (IsCreated() turns false everywhere); the memory itself goes with the last copy, so a job still
// holding one never reads freed memory, and an owner that forgets to Dispose leaks nothing.
//
// Element access is unchecked in release builds, like any hot-loop array; callers stay within
// Length().
template <typename T>
class NativeArray {
 public:
  NativeArray() = default;
  NativeArray(int length, Allocator allocator,
              NativeArrayOptions options = NativeArrayOptions::ClearMemory)
      : storage_(Make(length, allocator, "NativeArray")) {
    (void)options;  // std::vector always value-initialises; uninitialised storage buys nothing here
  }
  NativeArray(std::span<const T> source, Allocator allocator)
      : storage_(Make(0, allocator, "NativeArray")) {
    storage_->items.assign(source.begin(), source.end());
  }

  bool IsCreated() const { return storage_ && !storage_->disposed.load(std::memory_order_acquire); }
  // A copy taken before Dispose keeps its elements readable (a job may still be running over
  // them) but no longer reports IsCreated().
  int Length() const { return storage_ ? static_cast<int>(storage_->items.size()) : 0; }
  Allocator GetAllocator() const { return IsCreated() ? storage_->allocator : Allocator::Invalid; }

  T& operator[](int index) const {
    assert(storage_ && index >= 0 && index < Length());
    return storage_->items[static_cast<std::size_t>(index)];
  }
  T* data() const { return storage_ ? storage_->items.data() : nullptr; }
  T* begin() const { return data(); }
  T* end() const { return data() + Length(); }
  std::span<T> AsSpan() const { return {data(), static_cast<std::size_t>(Length())}; }

  void CopyFrom(std::span<const T> source) const {
    if (static_cast<int>(source.size()) != Length()) {
      throw std::invalid_argument("NativeArray::CopyFrom: length " + std::to_string(source.size()) +
                                  " does not match " + std::to_string(Length()));
    }
    std::copy(source.begin(), source.end(), begin());
  }
  std::vector<T> ToArray() const { return std::vector<T>(begin(), end()); }

  // Frees the storage for all copies. Disposing a container that is not created does nothing.
  void Dispose() {
    if (storage_) {
      storage_->disposed.store(true, std::memory_order_release);
      storage_.reset();
    }
  }

 private:
  static std::shared_ptr<detail::NativeStorage<std::vector<T>>> Make(int length,
                                                                     Allocator allocator,
                                                                     const char* what) {
    if (length < 0) {
      throw std::invalid_argument(std::string(what) + ": negative length " +
                                  std::to_string(length));
    }
    auto storage = detail::MakeStorage<std::vector<T>>(allocator, what);
    storage->items.resize(static_cast<std::size_t>(length));
    return storage;
  }

  std::shared_ptr<detail::NativeStorage<std::vector<T>>> storage_;
};

}  // namespace engine::jobs
