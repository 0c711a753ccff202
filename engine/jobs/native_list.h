#pragma once

#include <cassert>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/jobs/native_array.h"

namespace engine::jobs {

// A growable array for jobs, with the same copy and Dispose rules as NativeArray: copies share
// one storage, Dispose marks it released for every copy, the last copy frees the memory.
// A list is written by one thread at a time (the job that owns it, or the main thread once that
// job has completed).
template <typename T>
class NativeList {
 public:
  NativeList() = default;
  explicit NativeList(Allocator allocator, int initialCapacity = 0)
      : storage_(detail::MakeStorage<std::vector<T>>(allocator, "NativeList")) {
    if (initialCapacity < 0) {
      throw std::invalid_argument("NativeList: negative capacity " +
                                  std::to_string(initialCapacity));
    }
    storage_->items.reserve(static_cast<std::size_t>(initialCapacity));
  }

  bool IsCreated() const { return storage_ && !storage_->disposed.load(std::memory_order_acquire); }
  int Length() const { return storage_ ? static_cast<int>(storage_->items.size()) : 0; }
  int Capacity() const { return storage_ ? static_cast<int>(storage_->items.capacity()) : 0; }
  bool IsEmpty() const { return Length() == 0; }
  Allocator GetAllocator() const { return IsCreated() ? storage_->allocator : Allocator::Invalid; }

  T& operator[](int index) const {
    assert(storage_ && index >= 0 && index < Length());
    return storage_->items[static_cast<std::size_t>(index)];
  }
  T* data() const { return storage_ ? storage_->items.data() : nullptr; }
  T* begin() const { return data(); }
  T* end() const { return data() + Length(); }
  std::span<T> AsSpan() const { return {data(), static_cast<std::size_t>(Length())}; }

  void Add(const T& value) const { Items().push_back(value); }
  void AddRange(std::span<const T> values) const {
    Items().insert(Items().end(), values.begin(), values.end());
  }
  void Clear() const { Items().clear(); }
  void Resize(int length) const {
    if (length < 0) throw std::invalid_argument("NativeList::Resize: negative length");
    Items().resize(static_cast<std::size_t>(length));
  }
  void SetCapacity(int capacity) const {
    if (capacity < 0) throw std::invalid_argument("NativeList::SetCapacity: negative capacity");
    Items().reserve(static_cast<std::size_t>(capacity));
  }
  // Removes the element at index, keeping the order of the rest.
  void RemoveAt(int index) const {
    CheckIndex(index, "RemoveAt");
    Items().erase(Items().begin() + index);
  }
  // Removes the element at index by moving the last element into its place.
  void RemoveAtSwapBack(int index) const {
    CheckIndex(index, "RemoveAtSwapBack");
    auto& items = Items();
    items[static_cast<std::size_t>(index)] = items.back();
    items.pop_back();
  }
  std::vector<T> ToArray() const { return std::vector<T>(begin(), end()); }

  void Dispose() {
    if (storage_) {
      storage_->disposed.store(true, std::memory_order_release);
      storage_.reset();
    }
  }

 private:
  std::vector<T>& Items() const {
    if (!IsCreated()) throw std::logic_error("NativeList used after Dispose or before creation");
    return storage_->items;
  }
  void CheckIndex(int index, const char* what) const {
    if (index < 0 || index >= Length()) {
      throw std::out_of_range(std::string("NativeList::") + what + ": index " +
                              std::to_string(index) + " outside 0.." + std::to_string(Length()));
    }
  }

  std::shared_ptr<detail::NativeStorage<std::vector<T>>> storage_;
};

}  // namespace engine::jobs
