#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine::scene {

// A stack of idle items made and handed out through callbacks. Items taken come from the stack,
// or from `create` when it is empty; items returned go back on it unless `maxSize` are already
// idle, in which case they are destroyed. With the collection check on, returning an item that
// is already idle is refused.
template <class T>
class ObjectPool {
 public:
  using Create = std::function<T()>;
  using Action = std::function<void(T&)>;

  ObjectPool(Create create, Action onGet, Action onRelease, Action onDestroy,
             bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
      : create_(std::move(create)),
        onGet_(std::move(onGet)),
        onRelease_(std::move(onRelease)),
        onDestroy_(std::move(onDestroy)),
        collectionCheck_(collectionCheck),
        maxSize_(maxSize) {
    if (maxSize <= 0) throw std::invalid_argument("ObjectPool: maxSize must be above 0");
    idle_.reserve(static_cast<std::size_t>(std::max(defaultCapacity, 0)));
  }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  T Get() {
    T item;
    if (idle_.empty()) {
      item = create_();
      ++countAll_;
    } else {
      item = std::move(idle_.back());
      idle_.pop_back();
    }
    if (onGet_) onGet_(item);
    return item;
  }

  void Release(T item) {
    if (collectionCheck_ && std::find(idle_.begin(), idle_.end(), item) != idle_.end()) {
      throw std::logic_error("ObjectPool: the item is already in the pool");
    }
    if (onRelease_) onRelease_(item);
    if (static_cast<int>(idle_.size()) < maxSize_) {
      idle_.push_back(std::move(item));
      return;
    }
    if (onDestroy_) onDestroy_(item);
    --countAll_;
  }

  // Destroys every idle item.
  void Clear() {
    std::vector<T> idle = std::move(idle_);
    idle_.clear();
    for (T& item : idle) {
      if (onDestroy_) onDestroy_(item);
    }
    countAll_ -= static_cast<int>(idle.size());
  }

  int CountInactive() const { return static_cast<int>(idle_.size()); }
  int CountAll() const { return countAll_; }
  int CountActive() const { return countAll_ - CountInactive(); }

 private:
  Create create_;
  Action onGet_;
  Action onRelease_;
  Action onDestroy_;
  bool collectionCheck_;
  int maxSize_;
  int countAll_ = 0;
  std::vector<T> idle_;
};

}  // namespace engine::scene
