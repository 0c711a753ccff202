/*
 * Gathers the gamepad controls below its object once, in Awake, and passes each later switch on to
 * that stored list.
 */
#include "presentation/input/game_pad_layout.h"

#include "engine/scene/game_object.h"

namespace tarnwell::input {

void GamePadLayout::Awake() {
  controls = GetGameObject().GetComponentsInChildren<IVirtualGamepadControl>();
}

void GamePadLayout::SetActive(bool active) {
  for (const auto& control : controls) {
    if (control) control->SetActive(active);
  }
  GetGameObject().SetActive(active);
}

}  // namespace tarnwell::input
