#pragma once

// A list of pointers kept in ascending id order, for the things a step walks every time: a
// vector walks far faster than a tree, and ids mostly arrive in ascending order (push at the end).

#include <algorithm>
#include <utility>
#include <vector>

namespace engine::physics::detail {

template <class T>
class IdList {
 public:
  using Entry = std::pair<int, T*>;

  void Insert(int id, T* item) {
    auto at = std::lower_bound(items_.begin(), items_.end(), id,
                               [](const Entry& e, int key) { return e.first < key; });
    if (at != items_.end() && at->first == id) {
      at->second = item;
    } else {
      items_.insert(at, Entry{id, item});
    }
  }
  void Erase(int id) {
    auto at = std::lower_bound(items_.begin(), items_.end(), id,
                               [](const Entry& e, int key) { return e.first < key; });
    if (at != items_.end() && at->first == id) items_.erase(at);
  }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<Entry> items_;
};

}  // namespace engine::physics::detail
