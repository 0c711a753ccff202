#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/component.h"

namespace engine::scene {
class GameObject;
}

namespace engine::ui {

// A component whose methods events and animation clips can call by name.
class MethodTarget {
 public:
  virtual ~MethodTarget() = default;
  // True when the component has the method (and ran it).
  virtual bool InvokeMethod(std::string_view method, const std::string& argument) = 0;
};

// Calls the method on every component of the object that has it; false when none has.
bool InvokeOnObject(scene::GameObject& object, std::string_view method,
                    const std::string& argument);

// A call set in the editor: {"target": {"ref": <component id>}, "method": "Show",
// "argument": "optional text"}.
struct PersistentCall {
  scene::Ref<scene::Component> target;
  std::string method;
  std::string argument;
  void Invoke() const;
};
void from_json(const nlohmann::json& j, PersistentCall& call);

// A multicast event of the UI: editor-set calls first, then listeners added in code. A listener
// may remove itself or others while the event fires; listeners added meanwhile wait for the next
// firing. Copies (instantiated objects) keep the editor-set calls only.
template <class... A>
class UIEvent {
 public:
  using Listener = std::function<void(A...)>;

  UIEvent() = default;
  UIEvent(const UIEvent& other) : persistent(other.persistent) {}
  UIEvent& operator=(const UIEvent& other) {
    persistent = other.persistent;
    return *this;
  }

  int AddListener(Listener listener) {
    entries_.push_back({++nextId_, std::move(listener), false});
    return nextId_;
  }
  void RemoveListener(int id) {
    for (auto& e : entries_) {
      if (e.id == id) e.removed = true;
    }
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e.removed = true;
    Compact();
  }
  int ListenerCount() const {
    int n = 0;
    for (const auto& e : entries_) n += e.removed ? 0 : 1;
    return n;
  }

  void Invoke(A... args) {
    for (const auto& call : persistent) call.Invoke();
    ++firing_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
      if (entries_[i].removed) continue;
      Listener copy = entries_[i].listener;  // the entry may go while it runs
      copy(args...);
    }
    --firing_;
    Compact();
  }

  std::vector<PersistentCall> persistent;

 private:
  struct Entry {
    int id;
    Listener listener;
    bool removed;
  };
  void Compact() {
    if (firing_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }
  std::vector<Entry> entries_;
  int nextId_ = 0;
  int firing_ = 0;
};

template <class... A>
void from_json(const nlohmann::json& j, UIEvent<A...>& event) {
  if (!j.is_array()) throw std::runtime_error("an event is an array of calls");
  event.persistent = j.get<std::vector<PersistentCall>>();
}

}  // namespace engine::ui
