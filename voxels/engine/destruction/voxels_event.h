#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quillast::voxel_engine {

// A multicast event. Handlers run in the order they subscribed. A handler may subscribe or
// unsubscribe any handler, itself included, and may fire the event again while it fires: the
// handlers of one firing are those subscribed when it began, minus any unsubscribed since.
// Copying an owner does not copy its subscribers.
template <class... Args>
class VoxelsEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Subscription = uint64_t;

  VoxelsEvent() = default;
  VoxelsEvent(const VoxelsEvent&) : VoxelsEvent() {}
  VoxelsEvent& operator=(const VoxelsEvent&) { return *this; }

  Subscription Subscribe(Handler handler) {
    const Subscription id = ++lastId_;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
    return id;
  }

  // Unsubscribing an unknown or already removed subscription does nothing.
  void Unsubscribe(Subscription id) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [id](const std::shared_ptr<Entry>& e) { return e->id == id; });
    if (it == entries_.end()) return;
    (*it)->live = false;
    entries_.erase(it);
  }

  void Invoke(Args... args) {
    const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& entry : snapshot) {
      if (entry->live) entry->handler(args...);
    }
  }

  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    Subscription id;
    Handler handler;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  Subscription lastId_ = 0;
};

}  // namespace quillast::voxel_engine
