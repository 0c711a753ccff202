#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/services/service_locator.h"
#include "engine/scene/component.h"

namespace tarnwell::ui_system {

// Reports a panel's missing editor references and services once each, so a broken panel logs
// one error per field, names the object and the field, and skips the step that needs it.
class MissingReferences {
 public:
  MissingReferences() = default;
  // A copied component (an instantiated template) reports for itself.
  MissingReferences(const MissingReferences&) {}
  MissingReferences& operator=(const MissingReferences&) = delete;

  // True when `present`; otherwise logs "<type> on '<object>': <field> is not set" the first
  // time for that field and answers false.
  bool Require(bool present, const engine::scene::Component& owner, std::string_view field);
  // Logs `message` (prefixed with the type and object) the first time for `key`.
  void ReportOnce(const engine::scene::Component& owner, std::string_view key,
                  std::string_view message);

  // The registered T, or null with one error naming the service.
  template <class T>
  T* Service(const engine::scene::Component& owner, std::string_view name) {
    T* instance = nullptr;
    core::ServiceLocator::TryGet(instance);
    if (!instance) ReportOnce(owner, name, std::string(name) + " is not registered");
    return instance;
  }

 private:
  std::vector<std::string> reported_;
};

// A component's event-bus subscriptions; a copied component (an instantiated template) starts
// with none.
class BusSubscriptions {
 public:
  BusSubscriptions() = default;
  BusSubscriptions(const BusSubscriptions&) {}
  BusSubscriptions& operator=(const BusSubscriptions&) = delete;

  void Add(core::EventBus::ActionDisposable subscription) {
    list_.push_back(std::move(subscription));
  }
  void Clear() { list_.clear(); }
  bool Empty() const { return list_.empty(); }

 private:
  std::vector<core::EventBus::ActionDisposable> list_;
};

}  // namespace tarnwell::ui_system
