/*
 * Checks how VirtualGamePad switches its layouts and reaches the controls in them, and how
 * ToggleInputActionControl turns a toggle into a button value. PadWorld builds on StickWorld: it
 * moves the stick and its base under a common layout and leaves the pad switched off. Start must
 * follow, as it activates the pad, runs a frame and sets the walk layout. Touches then go through
 * Down and Move, which run a frame each, and Sent reads back what the gamepad's stick receives.
 */
#include "presentation/input/virtual_game_pad.h"

#include <gtest/gtest.h>

#include "engine/ui/selectable.h"
#include "presentation/input/game_pad_layout.h"
#include "presentation/input/toggle_input_action_control.h"
#include "tests/presentation/input/stick_fixture.h"

namespace tarnwell::input {
namespace {

using engine::scene::GameObject;
using engine::scene::Ref;

// The stick's world with its pad: the stick in the common layout, and an empty walk layout
// that is the default.
struct PadWorld : testing::StickWorld {
  Ref<VirtualGamePad> gamePad;
  Ref<GamePadLayout> common, walk;

  PadWorld() {
    GameObject& padObject = pad->GetGameObject();
    // Off while it is put together, so the layouts and the stick are assigned before anything
    // under the pad starts. The knob's own flag can then be set below without waking the stick
    // early.
    padObject.SetActive(false);
    auto commonObject = GameObject::Create(padObject.GetTransform(), "Common");
    // Knob and base both go under Common, so switching that layout off hides them together.
    knob->GetTransform().SetParent(&commonObject->GetTransform(), false);
    base->GetTransform().SetParent(&commonObject->GetTransform(), false);
    knob->GetGameObject().SetActive(true);
    common = commonObject->AddComponent<GamePadLayout>();
    walk = GameObject::Create(padObject.GetTransform(), "Walk")->AddComponent<GamePadLayout>();
    gamePad = padObject.AddComponent<VirtualGamePad>();
    gamePad->SetCommonLayout(common);
    gamePad->SetWalkLayout(walk);
    gamePad->SetMoveStick(stick);
  }
  // The default layout is set in the editor; here through SetLayout after start.
  void Start() {
    pad->GetGameObject().SetActive(true);
    Frame();
    gamePad->SetLayout(walk);
  }
};

TEST(VirtualGamePad, StartSwitchesLayoutsOffThenTheDefaultAndCommonOn) {
  PadWorld w;
  w.Start();
  EXPECT_EQ(w.common->Controls().size(), 1u);
  EXPECT_TRUE(w.common->GetGameObject().ActiveSelf());
  EXPECT_TRUE(w.walk->GetGameObject().ActiveSelf());
  EXPECT_EQ(w.gamePad->CurrentLayout(), w.walk);
  EXPECT_TRUE(w.stick->Enabled());
  // Setting the current layout again changes nothing.
  w.common->GetGameObject().SetActive(false);
  // Common was switched off by hand as a probe: had the call applied the layout again, it would be
  // back on.
  w.gamePad->SetLayout(w.walk);
  EXPECT_FALSE(w.common->GetGameObject().ActiveSelf());
}

TEST(VirtualGamePad, SwitchingThePadOffReleasesTheStickAndTheSameValueDoesNothing) {
  PadWorld w;
  w.Start();
  w.Down(0, {200, 300});
  w.Move(0, {200, 350});
  EXPECT_TRUE(w.stick->HasTouch());
  w.gamePad->SetIsActive(true);
  EXPECT_TRUE(w.stick->HasTouch()) << "already active: nothing happens";
  // No frame runs between this and the checks, so the release and the zero value are sent within
  // the call.
  w.gamePad->SetIsActive(false);
  EXPECT_FALSE(w.gamePad->IsActive());
  EXPECT_FALSE(w.stick->HasTouch());
  EXPECT_EQ(w.Sent(), glm::vec2(0.0f));
  EXPECT_FALSE(w.common->GetGameObject().ActiveSelf());
  EXPECT_FALSE(w.walk->GetGameObject().ActiveSelf());
  w.gamePad->SetIsActive(true);
  EXPECT_TRUE(w.common->GetGameObject().ActiveSelf());
  EXPECT_TRUE(w.stick->Enabled());
}

TEST(VirtualGamePad, SetIgnoreUIReachesEveryControlInactiveOnesToo) {
  PadWorld w;
  w.Start();
  // The stick sits under Common, so it is inactive when the setting is passed on.
  w.common->SetActive(false);
  w.gamePad->SetIgnoreUI(true);
  EXPECT_TRUE(w.stick->IgnoreUI());
}

TEST(ToggleInputActionControl, SendsOneWhileOnAndZeroOnceSwitchedOff) {
  testing::StickWorld w;
  auto object = GameObject::Create(w.pad->GetTransform(), "Run");
  // Kept inactive until the toggle and the control path are set, so the control has both when it
  // is enabled.
  object->SetActive(false);
  auto toggle = object->AddComponent<engine::ui::Toggle>();
  toggle->SetIsOnWithoutNotify(false);
  auto control = object->AddComponent<ToggleInputActionControl>();
  control->toggle = toggle;
  control->SetControlPathInternal("<Gamepad>/leftShoulder");
  object->SetActive(true);
  toggle->SetIsOn(true);
  EXPECT_TRUE(w.ui.input.IsDown("<Gamepad>/leftShoulder"));
  // Disabling does two things: it releases the button and turns the toggle off, so no button stays
  // down without its control.
  control->SetEnabled(false);
  EXPECT_FALSE(w.ui.input.IsDown("<Gamepad>/leftShoulder"));
  EXPECT_FALSE(toggle->IsOn());
  toggle->SetIsOn(true);
  EXPECT_FALSE(w.ui.input.IsDown("<Gamepad>/leftShoulder")) << "no longer listening";
}

}  // namespace
}  // namespace tarnwell::input
