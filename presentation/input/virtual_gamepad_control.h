#pragma once

namespace tarnwell::input {

// A control that belongs to a gamepad layout: switched with its layout, told whether a UI object
// under the pointer stops it.
class IVirtualGamepadControl {
 public:
  virtual ~IVirtualGamepadControl() = default;
  virtual bool IgnoreUI() const = 0;
  virtual void SetIgnoreUI(bool ignore) = 0;
  virtual void SetActive(bool active) = 0;
};

}  // namespace tarnwell::input
