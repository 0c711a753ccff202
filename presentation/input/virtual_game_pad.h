/*
 * Declares the component that holds the on-screen controls by role and chooses the layout to show.
 * DeclareFields exposes the editor-set references, the getters hand them to users such as
 * ReadInputSystem, and the layout calls work on commonLayout and currentLayout.
 */
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "presentation/input/virtual_gamepad_control.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class OnScreenControl;
}

namespace tarnwell::input {

class DynamicScreenStick;
class GamePadLayout;
class ToggleInputActionControl;

// All on-screen controls, in layouts: the common layout stays on beside the current one, and the
// pad switches both with IsActive.
class VirtualGamePad final : public engine::scene::Component {
 public:
  bool IsActive() const { return isActive; }
  // Leaves the pad's own object alone and switches only the common and current layouts.
  void SetIsActive(bool value);
  // Null turns the current layout off and leaves the common one on. Passing the current layout
  // again changes nothing.
  void SetLayout(const engine::scene::Ref<GamePadLayout>& layout);
  void SetIgnoreUI(bool ignore);

  const engine::scene::Ref<DynamicScreenStick>& MoveStick() const { return moveStick; }
  // ReadInputSystem copies the reference in its Init, so a stick set after that is not the one it
  // asks for touches.
  void SetMoveStick(engine::scene::Ref<DynamicScreenStick> stick) { moveStick = std::move(stick); }
  const engine::scene::Ref<engine::ui::OnScreenControl>& ShootButton() const { return shootButton; }
  void SetShootButton(engine::scene::Ref<engine::ui::OnScreenControl> b) {
    shootButton = std::move(b);
  }
  const engine::scene::Ref<ToggleInputActionControl>& AimButton() const { return aimButton; }
  void SetAimButton(engine::scene::Ref<ToggleInputActionControl> b) { aimButton = std::move(b); }
  const engine::scene::Ref<ToggleInputActionControl>& RunButton() const { return runButton; }
  void SetRunButton(engine::scene::Ref<ToggleInputActionControl> b) { runButton = std::move(b); }
  const engine::scene::Ref<GamePadLayout>& CommonLayout() const { return commonLayout; }
  void SetCommonLayout(engine::scene::Ref<GamePadLayout> l) { commonLayout = std::move(l); }
  const engine::scene::Ref<GamePadLayout>& WalkLayout() const { return walkLayout; }
  // Only stores the reference; the layout shows once it is passed to SetLayout.
  void SetWalkLayout(engine::scene::Ref<GamePadLayout> l) { walkLayout = std::move(l); }
  const engine::scene::Ref<GamePadLayout>& CurrentLayout() const { return currentLayout; }

  static void DeclareFields(engine::serial::Fields<VirtualGamePad>& fields);

 protected:
  void Start() override;

 private:
  engine::scene::Ref<GamePadLayout> defaultLayout;
  engine::scene::Ref<DynamicScreenStick> moveStick;
  engine::scene::Ref<engine::ui::OnScreenControl> shootButton;
  engine::scene::Ref<ToggleInputActionControl> aimButton;
  engine::scene::Ref<ToggleInputActionControl> runButton;
  engine::scene::Ref<GamePadLayout> commonLayout;
  engine::scene::Ref<GamePadLayout> walkLayout;
  // Not among the declared fields: it starts null and changes only in SetLayout.
  engine::scene::Ref<GamePadLayout> currentLayout;
  // Start overwrites this with the object's own active flag, and SetIsActive compares against it.
  bool isActive = true;
  // Separate from the lists the layouts keep: this one serves SetIgnoreUI alone.
  std::vector<engine::scene::Ref<IVirtualGamepadControl>> controls;
};

}  // namespace tarnwell::input
