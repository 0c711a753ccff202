/*
 * Runs methods by name on components that implement MethodTarget, either across a whole object or
 * through a PersistentCall read from JSON.
 */
#include "engine/ui/ui_event.h"

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/serial/fields.h"

namespace engine::ui {

bool InvokeOnObject(scene::GameObject& object, std::string_view method,
                    const std::string& argument) {
  bool found = false;
  // Doesn't stop at the first match, so several components can answer the same name.
  for (const auto& target : object.GetComponents<MethodTarget>()) {
    if (target && target->InvokeMethod(method, argument)) found = true;
  }
  return found;
}

void PersistentCall::Invoke() const {
  scene::Component* c = target.Get();
  // A call without a live target is skipped silently. A target lacking the method is logged, not
  // thrown, so the event's remaining calls still run.
  if (!c) return;
  auto* t = dynamic_cast<MethodTarget*>(c);
  if (!t || !t->InvokeMethod(method, argument)) {
    scene::LogError("event call: " + scene::TypeName(typeid(*c)) + " on '" +
                    c->GetGameObject().Path() + "' has no method '" + method + "'");
  }
}

void from_json(const nlohmann::json& j, PersistentCall& call) {
  if (!j.is_object()) throw std::runtime_error("an event call must be an object");
  for (const auto& [key, value] : j.items()) {
    if (key == "target") {
      call.target = serial::detail::ReadReference<scene::Component>(value);
    } else if (key == "method") {
      serial::detail::ReadValue(value, call.method);
    } else if (key == "argument") {
      serial::detail::ReadValue(value, call.argument);
    } else {
      // Rejecting unknown keys makes a misspelt one fail at load. Only the method is required.
      throw std::runtime_error("unknown key '" + key + "' in an event call");
    }
  }
  if (call.method.empty()) throw std::runtime_error("an event call needs a method");
}

}  // namespace engine::ui
