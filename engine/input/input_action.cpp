/*
 * Turns device control paths into named actions that the game polls. Each read goes to the
 * InputSystem afresh, and the only state an action changes at run time is its enabled flag. Values
 * come from the strongest binding, while the press and release queries ask whether any bound
 * button matches. An asset owns its actions and passes its InputSystem on to them, so that system
 * must outlive both.
 */
#include "engine/input/input_action.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/input_system.h"

namespace engine::input {

InputAction::InputAction(std::string name, InputActionType type, InputControlType controlType,
                         InputSystem& system)
    : name_(std::move(name)), type_(type), controlType_(controlType), system_(system) {}

InputAction& InputAction::AddBinding(std::string path) {
  bindings_.push_back(InputBinding{std::move(path), false, {}, {}, {}, {}});
  return *this;
}

InputAction& InputAction::Add2DVectorComposite(std::string up, std::string down, std::string left,
                                               std::string right) {
  bindings_.push_back(
      InputBinding{{}, true, std::move(up), std::move(down), std::move(left), std::move(right)});
  return *this;
}

glm::vec2 InputAction::Evaluate(const InputBinding& b) const {
  if (!b.composite) return system_.ReadValue(b.path);
  auto held = [this](const std::string& p) { return system_.IsDown(p) ? 1.0f : 0.0f; };
  // Opposite buttons cancel: left and right together give x = 0, although IsPressed is still true.
  glm::vec2 v{held(b.right) - held(b.left), held(b.up) - held(b.down)};
  float len = glm::length(v);
  // Up and right give (1, 1) with length about 1.41, scaled to about (0.71, 0.71); shorter vectors
  // stay as they are, and zero is never divided.
  return len > 1.0f ? v / len : v;
}

glm::vec2 InputAction::ReadVector2() const {
  if (!enabled_) return glm::vec2(0.0f);
  glm::vec2 best(0.0f);
  for (const InputBinding& b : bindings_) {
    glm::vec2 v = Evaluate(b);
    // Strictly greater, so on a tie the binding added first wins.
    if (glm::length(v) > glm::length(best)) best = v;
  }
  return best;
}

float InputAction::ReadFloat() const {
  glm::vec2 v = ReadVector2();
  // For a Vector2 control this is the magnitude, never negative; other kinds keep the sign of x.
  return controlType_ == InputControlType::Vector2 ? glm::length(v) : v.x;
}

namespace {
bool AnyBinding(const std::vector<InputBinding>& bindings, auto&& test) {
  // Tests each button by itself, so with two buttons bound, releasing one counts as a release
  // while the other is still held.
  for (const InputBinding& b : bindings) {
    if (b.composite) {
      if (test(b.up) || test(b.down) || test(b.left) || test(b.right)) return true;
    } else if (test(b.path)) {
      return true;
    }
  }
  return false;
}
}  // namespace

bool InputAction::IsPressed() const {
  if (!enabled_) return false;
  return AnyBinding(bindings_, [this](const std::string& p) { return system_.IsDown(p); });
}

bool InputAction::WasPressedThisFrame() const {
  if (!enabled_) return false;
  return AnyBinding(bindings_,
                    [this](const std::string& p) { return system_.WasPressedThisFrame(p); });
}

bool InputAction::WasReleasedThisFrame() const {
  if (!enabled_) return false;
  return AnyBinding(bindings_,
                    [this](const std::string& p) { return system_.WasReleasedThisFrame(p); });
}

bool InputAction::Triggered() const {
  if (type_ == InputActionType::Button) return WasPressedThisFrame();
  // Holds on every frame the value is non-zero, not just the first; PassThrough actions take this
  // path too.
  return glm::length(ReadVector2()) > 0.0f;
}

InputAction& InputActionAsset::AddAction(std::string name, InputActionType type,
                                         InputControlType controlType) {
  // Held by pointer, so the returned reference stays valid as more actions are added.
  actions_.push_back(std::make_unique<InputAction>(std::move(name), type, controlType, system_));
  return *actions_.back();
}

InputAction* InputActionAsset::FindAction(std::string_view name) const {
  // Both names go through the same normalisation, so they compare alike; with duplicates, the
  // first added is returned.
  std::string wanted = InputSystem::NormalizePath(name);
  for (const auto& a : actions_) {
    if (InputSystem::NormalizePath(a->Name()) == wanted) return a.get();
  }
  return nullptr;
}

void InputActionAsset::Enable() {
  for (auto& a : actions_) a->Enable();
}

void InputActionAsset::Disable() {
  for (auto& a : actions_) a->Disable();
}

InputActionAsset& InputActionAsset::Default() {
  // Built on the first call and shared afterwards, so enabling or disabling it affects every user.
  static const std::unique_ptr<InputActionAsset> asset = CreateDefault(InputSystem::Default());
  return *asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::CreateDefault(InputSystem& system) {
  // The actions start disabled and read zero until Enable is called on the asset or on each
  // action.
  auto asset = std::make_unique<InputActionAsset>(system);
  asset->AddAction("Move", InputActionType::Value, InputControlType::Vector2)
      .Add2DVectorComposite("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d")
      .Add2DVectorComposite("<Keyboard>/upArrow", "<Keyboard>/downArrow", "<Keyboard>/leftArrow",
                            "<Keyboard>/rightArrow")
      .AddBinding(paths::kGamepadLeftStick);
  asset->AddAction("Attack", InputActionType::Button, InputControlType::Button)
      .AddBinding("<Keyboard>/space")
      .AddBinding(paths::kMouseLeft)
      .AddBinding(paths::kGamepadSouth)
      .AddBinding(paths::kGamepadRightTrigger);
  return asset;
}

}  // namespace engine::input
