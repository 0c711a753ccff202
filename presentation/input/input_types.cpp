/*
 * Ties four component types to the names that scenes know them by, so a string here must keep
 * matching the scene data even if its class is renamed.
 */
#include "presentation/input/input_types.h"

#include "engine/serial/type_registry.h"
#include "presentation/input/dynamic_screen_stick.h"
#include "presentation/input/game_pad_layout.h"
#include "presentation/input/toggle_input_action_control.h"
#include "presentation/input/virtual_game_pad.h"

namespace tarnwell::input {

void RegisterInputTypes(engine::serial::TypeRegistry& r) {
  r.Register<DynamicScreenStick>("DynamicScreenStick");
  r.Register<GamePadLayout>("GamePadLayout");
  r.Register<VirtualGamePad>("VirtualGamePad");
  r.Register<ToggleInputActionControl>("ToggleInputActionControl");
}

}  // namespace tarnwell::input
