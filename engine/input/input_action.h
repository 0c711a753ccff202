#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::input {

class InputSystem;

enum class InputActionType { Value, Button, PassThrough };
enum class InputControlType { Vector2, Axis, Button };

// A binding: one control path, or a 2D-vector composite of four buttons (up, down, left, right),
// whose diagonal is normalised.
struct InputBinding {
  std::string path;
  bool composite = false;
  std::string up, down, left, right;
};

// A named action read by the game instead of devices: "Move" gives a 2D vector, "Attack" is a
// button. A disabled action reads zero and never triggers.
class InputAction {
 public:
  InputAction(std::string name, InputActionType type, InputControlType controlType,
              InputSystem& system);

  const std::string& Name() const { return name_; }
  InputActionType Type() const { return type_; }
  InputControlType ControlType() const { return controlType_; }

  InputAction& AddBinding(std::string path);
  InputAction& Add2DVectorComposite(std::string up, std::string down, std::string left,
                                    std::string right);
  const std::vector<InputBinding>& Bindings() const { return bindings_; }

  void Enable() { enabled_ = true; }
  void Disable() { enabled_ = false; }
  bool Enabled() const { return enabled_; }

  // The bound control with the strongest actuation wins.
  glm::vec2 ReadVector2() const;
  float ReadFloat() const;
  template <class T>
  T ReadValue() const;

  bool IsPressed() const;
  bool WasPressedThisFrame() const;
  bool WasReleasedThisFrame() const;
  // A button pressed this frame; a value action whose value is not zero.
  bool Triggered() const;

 private:
  glm::vec2 Evaluate(const InputBinding& binding) const;

  std::string name_;
  InputActionType type_;
  InputControlType controlType_;
  InputSystem& system_;
  std::vector<InputBinding> bindings_;
  bool enabled_ = false;
};

template <>
inline glm::vec2 InputAction::ReadValue<glm::vec2>() const {
  return ReadVector2();
}
template <>
inline float InputAction::ReadValue<float>() const {
  return ReadFloat();
}

// A set of actions, as the game's configuration holds one.
class InputActionAsset {
 public:
  explicit InputActionAsset(InputSystem& system) : system_(system) {}
  // The devices its actions read.
  InputSystem& System() const { return system_; }

  InputAction& AddAction(std::string name, InputActionType type, InputControlType controlType);
  // The action by name (case-insensitive), or null; never throws.
  InputAction* FindAction(std::string_view name) const;
  const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }
  void Enable();
  void Disable();

  // The game's actions: "Move" (WASD, arrows, gamepad left stick, the on-screen stick) and
  // "Attack" (space, left mouse button, gamepad south button and right trigger).
  static std::unique_ptr<InputActionAsset> CreateDefault(InputSystem& system);
  // The process's default actions, over InputSystem::Default().
  static InputActionAsset& Default();

 private:
  InputSystem& system_;
  std::vector<std::unique_ptr<InputAction>> actions_;
};

// Control paths the default actions bind, for sources that feed them.
namespace paths {
inline constexpr const char* kGamepadLeftStick = "<Gamepad>/leftStick";
inline constexpr const char* kGamepadSouth = "<Gamepad>/buttonSouth";
inline constexpr const char* kGamepadRightTrigger = "<Gamepad>/rightTrigger";
inline constexpr const char* kKeyboardEscape = "<Keyboard>/escape";
inline constexpr const char* kMouseLeft = "<Mouse>/leftButton";
inline constexpr const char* kMousePosition = "<Mouse>/position";
}  // namespace paths

}  // namespace engine::input
