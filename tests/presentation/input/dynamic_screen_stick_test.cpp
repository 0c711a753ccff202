#include "presentation/input/dynamic_screen_stick.h"

#include <gtest/gtest.h>

#include "engine/scene/application.h"
#include "engine/ui/ui_system.h"
#include "tests/presentation/input/stick_fixture.h"

namespace tarnwell::input {
namespace {

using testing::StickWorld;

constexpr glm::vec2 kRest{200, 300};      // the stick's place on the screen
constexpr glm::vec2 kRestLocal{-200, 0};  // the same in the pad's coordinates

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct ModeCase {
  Mode mode;
  glm::vec2 sentAt80;  // finger 80 right of its touch-down point
  glm::vec2 knobAt80;  // anchored positions then
  glm::vec2 baseAt80;
  glm::vec2 sentAt40;  // then back to 40 right of where it went down
};

// Range 50. Where the touch-down point is dragged along (UnlockedFixed, UnlockedDynamic) it sits
// 30 right of where the finger went down, so coming back to 40 reads 10.
const ModeCase kModes[] = {
    {Mode::Locked, {1.6f, 0}, {-120, 0}, kRestLocal, {0.8f, 0}},
    {Mode::UnlockedFixed, {1, 0}, {-150, 0}, kRestLocal, {0.2f, 0}},
    {Mode::UnlockedDynamic, {1, 0}, {-120, 0}, {-170, 0}, {0.2f, 0}},
    {Mode::UnlockedDynamicStartPos, {1, 0}, {-150, 0}, kRestLocal, {0.8f, 0}},
};

TEST(DynamicScreenStick, EachModeClampsAndDragsTheTouchDownPointItsOwnWay) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    StickWorld w;
    w.stick->mode = c.mode;
    w.Begin();
    w.Down(0, kRest);
    ExpectNear(w.Sent(), {0, 0}, "at touch-down");
    EXPECT_TRUE(w.stick->HasTouch());
    w.Move(0, kRest + glm::vec2(80, 0));
    ExpectNear(w.Sent(), c.sentAt80, "sent at 80");
    ExpectNear(w.knob->AnchoredPosition(), c.knobAt80, "knob at 80");
    ExpectNear(w.base->AnchoredPosition(), c.baseAt80, "base at 80");
    w.Move(0, kRest + glm::vec2(40, 0));
    ExpectNear(w.Sent(), c.sentAt40, "sent at 40");
    w.Up(0, kRest + glm::vec2(40, 0));
    ExpectNear(w.Sent(), {0, 0}, "after the finger left");
    ExpectNear(w.knob->AnchoredPosition(), kRestLocal, "knob back at its start");
    ExpectNear(w.base->AnchoredPosition(), kRestLocal, "base back at its start");
    EXPECT_FALSE(w.stick->HasTouch());
  }
}

struct SendCase {
  SendValueType type;
  glm::vec2 onMove;  // the frame the finger moved 80 right (clamped to 50)
  glm::vec2 atRest;  // the next frame, the finger still
};

const SendCase kSends[] = {
    {SendValueType::StickNormalized, {1, 0}, {1, 0}},
    {SendValueType::StickRaw, {50, 0}, {50, 0}},
    {SendValueType::ScreenDelta, {80, 0}, {0, 0}},
    {SendValueType::PointerPosition, {-120, 0}, {-120, 0}},
};

TEST(DynamicScreenStick, SendsTheValueItsTypeNames) {
  for (const SendCase& c : kSends) {
    SCOPED_TRACE(static_cast<int>(c.type));
    StickWorld w;
    w.stick->mode = Mode::UnlockedFixed;
    w.stick->sendValueType = c.type;
    w.Begin();
    w.Down(0, kRest);
    w.Move(0, kRest + glm::vec2(80, 0));
    ExpectNear(w.Sent(), c.onMove, "on the move");
    w.Frame();
    ExpectNear(w.Sent(), c.atRest, "finger still");
  }
}

// The finger rests, the pull-back draws the stick point halfway home, then the finger eases back
// toward the touch-down point: the point would swing past it, so the move is refused.
TEST(DynamicScreenStick, ALockedStickDoesNotSwingPastItsTouchDownPoint) {
  StickWorld w;
  w.stick->mode = Mode::Locked;
  w.stick->elasticity = 30.0f;  // half the offset per 1/60 s frame
  w.Begin();
  w.Down(0, kRest);
  w.Move(0, kRest + glm::vec2(60, 0));
  w.Frame();  // still within the 0.03 s after the move: no pull-back
  ExpectNear(w.Sent(), {1.2f, 0}, "no pull-back right after a move");
  w.Frame();
  ExpectNear(w.Sent(), {1.2f, 0}, "sent before the pull-back");
  w.Move(0, kRest + glm::vec2(25, 0));
  ExpectNear(w.Sent(), {0.6f, 0}, "the refused move keeps the pulled-back point");
  ExpectNear(w.knob->AnchoredPosition(), kRestLocal + glm::vec2(30, 0), "knob kept");
  w.Move(0, kRest + glm::vec2(45, 0));
  ExpectNear(w.Sent(), {1.0f, 0}, "moving away again follows the finger's movement");
}

TEST(DynamicScreenStick, ATouchOverUiIsRefusedUnlessDragActivationTakesItOnceOffTheUi) {
  const glm::vec2 onButton{80, 60};
  for (bool dragActivation : {false, true}) {
    SCOPED_TRACE(dragActivation);
    StickWorld w;
    w.stick->mode = Mode::UnlockedFixed;
    w.stick->useDragActivation = dragActivation;
    w.Begin();
    w.Down(0, onButton);
    EXPECT_FALSE(w.stick->HasTouch()) << "refused over the button";
    w.Move(0, kRest);
    EXPECT_EQ(w.stick->HasTouch(), dragActivation);
    w.Move(0, kRest + glm::vec2(50, 0));
    ExpectNear(w.Sent(), dragActivation ? glm::vec2(1, 0) : glm::vec2(0, 0), "sent");
  }
}

TEST(DynamicScreenStick, ATaggedSelectionOrIgnoreUiLetsATouchOverUiTakeTheStick) {
  for (int variant = 0; variant < 2; ++variant) {
    StickWorld w;
    if (variant == 0) w.button->GetGameObject().SetTag("IgnoreRaycastUI");
    if (variant == 1) w.stick->SetIgnoreUI(true);
    w.Begin();
    w.Down(0, {80, 60});
    EXPECT_TRUE(w.stick->HasTouch()) << variant;
  }
}

TEST(DynamicScreenStick, ATouchBegunOutsideTheWorkAreaNeverTakesTheStick) {
  StickWorld w;
  w.stick->useDragActivation = true;
  w.Begin();
  w.Down(0, {600, 300});
  w.Move(0, kRest);
  w.Move(0, kRest + glm::vec2(30, 0));
  EXPECT_FALSE(w.stick->HasTouch());
  ExpectNear(w.Sent(), {0, 0}, "nothing sent");
}

TEST(DynamicScreenStick, TheFirstFingerHoldsTheStickAndOthersAreIgnored) {
  StickWorld w;
  w.stick->mode = Mode::UnlockedFixed;
  w.Begin();
  w.Down(4, kRest);
  w.Down(2, kRest + glm::vec2(-100, 0));
  w.Move(2, kRest + glm::vec2(-150, 0));
  w.Move(4, kRest + glm::vec2(0, 25));
  ExpectNear(w.Sent(), {0, 0.5f}, "only finger 4 steers");
  w.Up(2, kRest);
  EXPECT_TRUE(w.stick->HasTouch());
  w.Up(4, kRest);
  EXPECT_FALSE(w.stick->HasTouch());
}

TEST(DynamicScreenStick, HiddenWhileIdleAndForTheShowDelayOfATouch) {
  StickWorld w;
  w.stick->hideInactive = true;
  w.stick->showDelay = 0.2f;
  w.Begin();
  EXPECT_FALSE(w.knobImage->Enabled());
  EXPECT_FALSE(w.baseImage->Enabled());
  w.Down(0, kRest);
  for (int i = 0; i < 9; ++i) w.Frame();  // 0.15 s
  EXPECT_FALSE(w.knobImage->Enabled());
  EXPECT_FALSE(w.baseImage->Enabled());
  for (int i = 0; i < 6; ++i) w.Frame();  // 0.25 s
  EXPECT_TRUE(w.knobImage->Enabled());
  EXPECT_TRUE(w.baseImage->Enabled());
  w.Up(0, kRest);
  EXPECT_FALSE(w.knobImage->Enabled());
}

// Losing focus, pausing, Interrupt and switching the stick off each let go of the finger.
TEST(DynamicScreenStick, FocusPauseInterruptAndDeactivationReleaseTheFinger) {
  enum Release { Focus, Pause, Interrupt, Deactivate };
  for (Release how : {Focus, Pause, Interrupt, Deactivate}) {
    SCOPED_TRACE(how);
    StickWorld w;
    w.stick->mode = Mode::UnlockedFixed;
    w.Begin();
    w.Down(0, kRest);
    w.Move(0, kRest + glm::vec2(0, 50));
    ExpectNear(w.Sent(), {0, 1}, "steering");
    auto& ui = engine::ui::UISystem::For(w.ui.world);
    switch (how) {
      case Focus:
        engine::scene::Application::NotifyFocusChanged(false);
        break;
      case Pause:
        ui.SetApplicationPaused(true);
        break;
      case Interrupt:
        w.stick->Interrupt();
        break;
      case Deactivate:
        w.stick->SetActive(false);
        break;
    }
    EXPECT_FALSE(w.stick->HasTouch());
    ExpectNear(w.Sent(), {0, 0}, "released");
    ExpectNear(w.knob->AnchoredPosition(), kRestLocal, "knob back at its start");
    // The finger still on the screen does not take it back until it goes down again.
    w.Move(0, kRest + glm::vec2(0, 40));
    ExpectNear(w.Sent(), {0, 0}, "still released");
  }
}

// A copy of a live stick hears pause and focus for itself, also once the original is gone.
TEST(DynamicScreenStick, ACopyKeepsNoneOfTheOriginalsSubscriptions) {
  StickWorld w;
  w.Begin();
  auto copy = w.ui.world.Instantiate(w.knob->GetGameObject(), &w.pad->GetTransform());
  auto copied = copy->GetComponent<DynamicScreenStick>();
  ASSERT_TRUE(copied);
  engine::scene::Object::DestroyImmediate(
      engine::scene::Ref<engine::scene::Object>(&w.knob->GetGameObject()));
  w.Frame();
  w.Down(0, kRest);
  EXPECT_TRUE(copied->HasTouch());
  engine::ui::UISystem::For(w.ui.world).SetApplicationPaused(true);
  engine::scene::Application::NotifyFocusChanged(false);
  EXPECT_FALSE(copied->HasTouch());
}

// On a desktop the mouse drags the stick; the UI sees the mouse once, as the mouse.
TEST(DynamicScreenStick, AMouseDragSteersWhenTheMouseCountsAsATouch) {
  StickWorld w;
  w.stick->mode = Mode::UnlockedFixed;
  int clicks = 0;
  w.button->onClick.AddListener([&] { ++clicks; });
  w.ui.input.SetMouseAsTouch(true);
  w.Begin();
  w.ui.Mouse(kRest, true);
  w.ui.Mouse(kRest + glm::vec2(-50, 0), true);
  ExpectNear(w.Sent(), {-1, 0}, "dragged left");
  w.ui.Mouse(kRest + glm::vec2(-50, 0), false);
  w.Frame();
  ExpectNear(w.Sent(), {0, 0}, "released with the button");
  w.ui.Click({80, 60});
  w.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(w.stick->HasTouch()) << "a click on the button is not a touch of the stick";
}

}  // namespace
}  // namespace tarnwell::input
