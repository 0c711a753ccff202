#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/input/input_action.h"
#include "engine/scene/object.h"

namespace engine::scene {
class World;
}

namespace engine::input {

// An action set stored among the resources as <path>.inputactions.json:
//   { "actions": [
//       { "name": "Move", "type": "Value", "control": "Vector2",
//         "bindings": [ "<Gamepad>/leftStick",
//                       { "up": "<Keyboard>/w", "down": "<Keyboard>/s",
//                         "left": "<Keyboard>/a", "right": "<Keyboard>/d" } ] },
//       { "name": "Attack", "type": "Button", "control": "Button",
//         "bindings": [ "<Keyboard>/space" ] } ] }
// "type" is Value, Button or PassThrough; "control" is Vector2, Axis or Button.
class InputActionsAsset final : public scene::Object {
 public:
  explicit InputActionsAsset(std::unique_ptr<InputActionAsset> actions)
      : actions_(std::move(actions)) {}
  InputActionAsset& Actions() const { return *actions_; }

 private:
  std::unique_ptr<InputActionAsset> actions_;
};

// Reads an action set over `system`; throws std::runtime_error naming `file` and what is wrong.
std::unique_ptr<InputActionAsset> ParseInputActions(std::string_view text, InputSystem& system,
                                                    const std::string& file);

// Lets the world's resources load action sets by path; their actions read InputSystem::Default().
void InstallInputActionsLoader(scene::World& world);

}  // namespace engine::input
