#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tarnwell::events {

// A plain in-process event with any number of arguments (GameEvent<>, GameEvent<T>,
// GameEvent<T1, T2>), held and raised by its owner without the event bus.
//
// Subscribing and unsubscribing replace the callback list as a whole, so a callback that does
// either during Invoke changes only later invocations. Main thread only.
template <class... Args>
class GameEvent {
 public:
  using Action = std::function<void(Args...)>;
  // Names one subscription, for Unsubscribe.
  using Subscription = std::uint64_t;

  // Appends the callback; the same callback subscribed twice is called twice.
  Subscription Subscribe(Action action) {
    auto next = std::make_shared<List>(*m_Event);
    next->push_back({++lastId_, std::move(action)});
    m_Event = std::move(next);
    return lastId_;
  }

  // Removes that one subscription; an unknown or already removed one is ignored.
  void Unsubscribe(Subscription subscription) {
    auto next = std::make_shared<List>(*m_Event);
    for (auto it = next->begin(); it != next->end(); ++it) {
      if (it->first != subscription) continue;
      next->erase(it);
      m_Event = std::move(next);
      return;
    }
  }

  // Calls every subscribed callback in order of subscription; nothing without subscribers.
  void Invoke(const Args&... args) const {
    const std::shared_ptr<const List> callbacks = m_Event;
    for (const auto& entry : *callbacks) {
      if (entry.second) entry.second(args...);
    }
  }

  // Drops every subscription.
  void Clear() { m_Event = std::make_shared<const List>(); }

  std::size_t SubscriberCount() const { return m_Event->size(); }

 private:
  using List = std::vector<std::pair<Subscription, Action>>;

  std::shared_ptr<const List> m_Event = std::make_shared<const List>();
  Subscription lastId_ = 0;
};

}  // namespace tarnwell::events
