#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "presentation/input/virtual_gamepad_control.h"

namespace tarnwell::input {

// A set of on-screen controls switched on and off together.
class GamePadLayout final : public engine::scene::Component {
 public:
  // Switches every control of the layout, then the layout's own object.
  void SetActive(bool active);
  const std::vector<engine::scene::Ref<IVirtualGamepadControl>>& Controls() const {
    return controls;
  }

 protected:
  void Awake() override;

 private:
  std::vector<engine::scene::Ref<IVirtualGamepadControl>> controls;
};

}  // namespace tarnwell::input
