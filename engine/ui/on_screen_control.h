#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace engine::input {
class InputSystem;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::ui {

// A UI widget that drives one input control from the screen: it writes the OnScreen source of
// its control path (set in the editor), so the actions bound to that path read it beside
// keyboards and pads. While disabled it holds nothing: disabling lets go of the control.
class OnScreenControl : public scene::Behaviour {
 public:
  const std::string& ControlPathInternal() const { return controlPath_; }
  void SetControlPathInternal(std::string path);

 protected:
  void OnEnable() override;
  void OnDisable() override;

  void SendValueToControl(glm::vec2 value);
  void SendValueToControl(float value);
  // The input the widget reads and writes: its world's UI input.
  input::InputSystem& Input() const;

  // Subclasses name the JSON key of the path.
  template <class T>
  static void DeclareControlPath(serial::Fields<T>& fields, std::string key) {
    fields.Add(std::move(key), &OnScreenControl::controlPath_);
  }

 private:
  void Release();
  std::string controlPath_;
};

}  // namespace engine::ui
