/*
 * Feeds the input system with scripted values, direct control writes and SDL events, and checks
 * what actions and touches report. A test puts values in, calls Update to make them the current
 * frame, then reads; press and release edges and touch phases are measured against that Update,
 * while plain values can be read without one. The keyboard tests share a fixture that owns the
 * system, the SDL source and an enabled set of default actions. The last tests build actions from
 * JSON text and from the shipped asset, and check that bad text is refused with a message saying
 * where.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>

#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input.h"

namespace ei = engine::input;

namespace {

// EXPECT rather than ASSERT, so both axes are reported and a caller's loop goes on when one is
// off. The tolerance absorbs rounding such as that of sqrt(0.5).
void ExpectVec(glm::vec2 v, float x, float y) {
  EXPECT_NEAR(v.x, x, 1e-4f);
  EXPECT_NEAR(v.y, y, 1e-4f);
}

TEST(InputActions, ScriptedMoveAndAttackReachTheActionValues) {
  ei::InputSystem system;
  auto asset = ei::InputActionAsset::CreateDefault(system);
  ei::InputAction* move = asset->FindAction("Move");
  ei::InputAction* attack = asset->FindAction("Attack");
  ASSERT_NE(move, nullptr);
  ASSERT_NE(attack, nullptr);
  // An action reads nothing until it is enabled, so without these two calls each row below would
  // read zero or false.
  move->Enable();
  attack->Enable();
  ei::ScriptedInput script;
  // The move covers 0 to 0.05 s and the attack starts at 0.05 s for one frame. Frame 3 lies at
  // 3/60 = 0.05 s, exactly on the border: the move's end is exclusive and the attack's start
  // inclusive, so that frame has the attack alone. Frame 4, at 4/60 s, is where the attack has
  // ended.
  script.Move({0.0f, 0.5f}, 0.0f, 0.05f).Attack(0.05f, 1.0f / 60.0f);

  const float dt = 1.0f / 60.0f;
  struct Frame {
    glm::vec2 move;
    // The two flags agree in each row because the attack lasts a single frame. The space key test
    // further down tells holding from pressing.
    bool attackPressed, attackHeld;
  };
  // Frames at t = 0, 1/60, 2/60, 3/60, 4/60.
  const Frame expected[] = {{{0, 0.5f}, false, false},
                            {{0, 0.5f}, false, false},
                            {{0, 0.5f}, false, false},
                            {{0, 0}, true, true},
                            {{0, 0}, false, false}};
  for (int f = 0; f < 5; ++f) {
    // The script's values for this time go in before Update, since the pressed-this-frame answer
    // belongs to the frame that Update opens.
    script.Apply(system, static_cast<float>(f) * dt);
    system.Update();
    SCOPED_TRACE("frame " + std::to_string(f));
    ExpectVec(move->ReadValue<glm::vec2>(), expected[f].move.x, expected[f].move.y);
    EXPECT_EQ(attack->WasPressedThisFrame(), expected[f].attackPressed);
    EXPECT_EQ(attack->IsPressed(), expected[f].attackHeld);
    EXPECT_EQ(attack->Triggered(), expected[f].attackPressed);
  }
  EXPECT_FALSE(attack->WasReleasedThisFrame() && attack->IsPressed());
}

TEST(InputActions, DisabledOrMissingActionsReadNothing) {
  ei::InputSystem system;
  auto asset = ei::InputActionAsset::CreateDefault(system);
  // An unknown name gives null instead of an exception, so callers have to check before they use
  // the result.
  EXPECT_EQ(asset->FindAction("Jump"), nullptr);
  EXPECT_EQ(asset->FindAction("move"), asset->FindAction("Move")) << "names ignore case";
  // The key goes down while Move is still disabled. The system keeps the state, so enabling shows
  // it at once without another Update, and disabling hides it again.
  system.SetButton("<Keyboard>/w", true);
  system.Update();
  ei::InputAction& move = *asset->FindAction("Move");
  ExpectVec(move.ReadVector2(), 0, 0);
  move.Enable();
  ExpectVec(move.ReadVector2(), 0, 1);
  move.Disable();
  ExpectVec(move.ReadVector2(), 0, 0);
}

TEST(InputActions, StrongestBindingWinsAcrossSources) {
  ei::InputSystem system;
  auto asset = ei::InputActionAsset::CreateDefault(system);
  asset->Enable();
  ei::InputAction& move = *asset->FindAction("Move");
  // Both sources write the same stick, and each keeps its own value. Lengths decide: 0.6 beats
  // 0.3, so the device's value is read whole and not mixed with the other.
  system.SetValue(ei::paths::kGamepadLeftStick, {0.3f, 0.0f}, ei::InputSource::OnScreen);
  system.SetValue(ei::paths::kGamepadLeftStick, {0.0f, -0.6f}, ei::InputSource::Device);
  system.Update();
  ExpectVec(move.ReadVector2(), 0, -0.6f);
  // Clearing the device's value uncovers the on-screen 0.3, which was kept all along.
  system.ResetSource(ei::InputSource::Device);
  ExpectVec(move.ReadVector2(), 0.3f, 0);
  // A key counts with full strength 1 and so beats the stick's 0.3. No Update is needed before the
  // read, because values, unlike edges, show at once.
  system.SetButton("<Keyboard>/a", true);
  ExpectVec(move.ReadVector2(), -1, 0);
}

TEST(InputSystem, TouchPhasesRunBeganMovedStationaryEnded) {
  ei::InputSystem system;
  system.TouchDown(0, {10, 10});
  system.Update();
  ASSERT_EQ(system.TouchCount(), 1);
  EXPECT_EQ(system.Touches()[0].phase, ei::TouchPhase::Began);
  // From (10, 10) to (14, 13) gives the delta (4, 3) checked below.
  system.TouchMove(0, {14, 13});
  system.Update();
  EXPECT_EQ(system.Touches()[0].phase, ei::TouchPhase::Moved);
  ExpectVec(system.Touches()[0].deltaPosition, 4, 3);
  system.Update();
  EXPECT_EQ(system.Touches()[0].phase, ei::TouchPhase::Stationary);
  // A lifted touch stays in the list for one more Update so that readers can see it end; the
  // Update after that removes it.
  system.TouchUp(0, {14, 13});
  system.Update();
  EXPECT_EQ(system.Touches()[0].phase, ei::TouchPhase::Ended);
  system.Update();
  EXPECT_EQ(system.TouchCount(), 0);
  // A tap inside one frame still shows as began, then ended.
  system.TouchDown(3, {1, 1});
  // Down and up both arrive before one Update. The end is held back to the next frame, or readers
  // would miss the beginning.
  system.TouchUp(3, {1, 1});
  system.Update();
  EXPECT_EQ(system.Touches()[0].phase, ei::TouchPhase::Began);
  system.Update();
  EXPECT_EQ(system.Touches()[0].phase, ei::TouchPhase::Ended);
}

// With the mouse as a touch, the left button makes one touch of its own that follows the mouse;
// without, the mouse makes none.
TEST(InputSystem, TheLeftMouseButtonIsATouchOnlyWhenAsked) {
  ei::InputSystem system;
  system.SetValue(ei::paths::kMousePosition, {10, 20});
  system.SetButton(ei::paths::kMouseLeft, true);
  system.Update();
  EXPECT_EQ(system.TouchCount(), 0);
  system.SetButton(ei::paths::kMouseLeft, false);
  // The option is switched on with the button up, and an Update passes, so the press that follows
  // is a fresh edge and not a button already held.
  system.SetMouseAsTouch(true);
  system.Update();
  system.SetButton(ei::paths::kMouseLeft, true);
  system.Update();
  ASSERT_EQ(system.TouchCount(), 1);
  // The mouse touch has a reserved finger id and a flag, so code can tell it from a finger.
  EXPECT_EQ(system.Touches()[0].fingerId, ei::Touch::kMouseFingerId);
  EXPECT_TRUE(system.Touches()[0].mouse);
  EXPECT_EQ(system.Touches()[0].phase, ei::TouchPhase::Began);
  system.SetValue(ei::paths::kMousePosition, {15, 20}, ei::InputSource::Scripted);
  system.Update();
  EXPECT_EQ(system.Touches()[0].phase, ei::TouchPhase::Moved);
  ExpectVec(system.Touches()[0].position, 15, 20);
  system.SetButton(ei::paths::kMouseLeft, false);
  system.Update();
  EXPECT_EQ(system.Touches()[0].phase, ei::TouchPhase::Ended);
  // A click inside one frame is a tap.
  system.SetButton(ei::paths::kMouseLeft, true);
  // By the time of Update the button is up again, so comparing held states between frames would
  // see no change. The press itself has to be remembered.
  system.SetButton(ei::paths::kMouseLeft, false);
  system.Update();
  EXPECT_EQ(system.Touches()[0].phase, ei::TouchPhase::Began);
  system.Update();
  EXPECT_EQ(system.Touches()[0].phase, ei::TouchPhase::Ended);
  system.Update();
  EXPECT_EQ(system.TouchCount(), 0);
}

// Keyboard and pad through real SDL events on the dummy video driver: no display needed.
class SdlKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its video part starts, so it must be set before SdlInput is
    // made. The last argument replaces a value that is already there.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl_ = std::make_unique<ei::SdlInput>(system_);
    // The size is what positions are worked out from: a mouse y of 20 from the top becomes 100 -
    // 20 = 80 from the bottom.
    sdl_->SetScreenSize(200, 100);
    asset_ = ei::InputActionAsset::CreateDefault(system_);
    asset_->Enable();
  }

  // Only queues the event; nothing changes until Frame pumps it. The zeroed event leaves the
  // repeat field at 0, which marks a real press. SDL_PushEvent returns 1 when the event was queued
  // and 0 when a filter dropped it, hence the exact comparison.
  static void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // Pumps first, so queued events count for the frame that Update opens. The pump's result is
  // passed on because a quit request arrives there and not as a control.
  ei::PlatformEvents Frame() {
    ei::PlatformEvents events = sdl_->Pump();
    system_.Update();
    return events;
  }
  glm::vec2 Move() { return asset_->FindAction("Move")->ReadVector2(); }
  ei::InputAction& Attack() { return *asset_->FindAction("Attack"); }

  // Declared first because the other two are built on it; members are destroyed in reverse order,
  // so it also outlives them.
  ei::InputSystem system_;
  std::unique_ptr<ei::SdlInput> sdl_;
  std::unique_ptr<ei::InputActionAsset> asset_;
};

TEST_F(SdlKeyboard, WasdAndArrowsMoveWithNormalisedDiagonals) {
  // About 0.7071, the side that gives (d, d) the length 1, so a diagonal is no faster than a
  // straight walk.
  const float d = std::sqrt(0.5f);
  struct Case {
    std::vector<SDL_Scancode> keys;
    glm::vec2 move;
  };
  const Case cases[] = {
      {{SDL_SCANCODE_W}, {0, 1}},
      {{SDL_SCANCODE_S}, {0, -1}},
      {{SDL_SCANCODE_A}, {-1, 0}},
      {{SDL_SCANCODE_D}, {1, 0}},
      {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {d, d}},
      {{SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 0}},
      {{SDL_SCANCODE_UP}, {0, 1}},
      {{SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, {-d, -d}},
      {{SDL_SCANCODE_RIGHT}, {1, 0}},
  };
  for (const Case& c : cases) {
    for (SDL_Scancode k : c.keys) PushKey(k, true);
    Frame();
    SCOPED_TRACE(SDL_GetScancodeName(c.keys[0]));
    ExpectVec(Move(), c.move.x, c.move.y);
    // AnyKey looks at keys, not at movement: A and D together cancel to (0, 0) and still count.
    EXPECT_TRUE(system_.AnyKey());
    // Each case has to let go of its keys. A W left down from the first case would cancel the S of
    // the second.
    for (SDL_Scancode k : c.keys) PushKey(k, false);
    Frame();
    ExpectVec(Move(), 0, 0);
    EXPECT_FALSE(system_.AnyKey());
  }
}

TEST_F(SdlKeyboard, SpaceAttacksOnceAndEscapeAndQuitReachTheApp) {
  PushKey(SDL_SCANCODE_SPACE, true);
  Frame();
  EXPECT_TRUE(Attack().WasPressedThisFrame());
  EXPECT_TRUE(Attack().IsPressed());
  // Built by hand because PushKey leaves the repeat field at 0.
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.repeat = 1;
  repeat.key.keysym.scancode = SDL_SCANCODE_SPACE;
  SDL_PushEvent(&repeat);
  Frame();
  EXPECT_FALSE(Attack().WasPressedThisFrame()) << "key repeat is no new press";
  EXPECT_TRUE(Attack().IsPressed());
  PushKey(SDL_SCANCODE_SPACE, false);
  Frame();
  EXPECT_TRUE(Attack().WasReleasedThisFrame());
  EXPECT_FALSE(Attack().IsPressed());

  PushKey(SDL_SCANCODE_ESCAPE, true);
  Frame();
  EXPECT_TRUE(system_.WasPressedThisFrame(ei::paths::kKeyboardEscape));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(Frame().quitRequested);
}

TEST_F(SdlKeyboard, MouseTouchAndPadEventsBecomeControls) {
  ei::PlatformEvents out;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 50;
  e.button.y = 20;
  sdl_->Handle(e, out);
  system_.Update();
  EXPECT_TRUE(Attack().WasPressedThisFrame());
  ExpectVec(system_.ReadValue(ei::paths::kMousePosition), 50, 80);  // y counts from the bottom

  e = {};
  e.type = SDL_FINGERDOWN;
  // SDL's finger ids can be any number; the system gets small ones counted from 0. The left mouse
  // button is still down here, yet the touch count is 1, since the mouse is no touch unless asked.
  e.tfinger.fingerId = 77;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;
  sdl_->Handle(e, out);
  system_.Update();
  ASSERT_EQ(system_.TouchCount(), 1);
  EXPECT_EQ(system_.Touches()[0].fingerId, 0);
  // Finger positions are fractions from the top left: 0.25 * 200 = 50 across, and (1 - 0.25) * 100
  // = 75 up from the bottom.
  ExpectVec(system_.Touches()[0].position, 50, 75);

  e = {};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // SDL counts a stick pushed up as negative, so -32767 has to come out as +1.
  e.caxis.value = -32767;  // pushed up
  sdl_->Handle(e, out);
  system_.Update();
  ExpectVec(Move(), 0, 1);
  // 2000 of 32767 is about 0.06, small enough to fall in the dead zone, which reads as exactly
  // zero.
  e.caxis.value = -2000;  // resting slightly off centre
  sdl_->Handle(e, out);
  ExpectVec(Move(), 0, 0);

  // Wheel steps of a frame add up, last one frame, and a flipped wheel is turned back.
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -1;
  sdl_->Handle(e, out);
  // A flipped wheel reports reversed signs, so this 2 counts as -2 and the frame's sum is -1 - 2 =
  // -3.
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  e.wheel.y = 2;
  sdl_->Handle(e, out);
  system_.Update();
  ExpectVec(system_.ScrollDelta(), 0, -3);
  system_.Update();
  ExpectVec(system_.ScrollDelta(), 0, 0);
}

}  // namespace

#include "engine/input/input_action_file.h"

namespace {

TEST(InputActionFile, ReadsActionsAndBindingsAndNamesWhatIsWrong) {
  ei::InputSystem system;
  auto asset = ei::ParseInputActions(R"({"actions": [
      {"name": "Move", "bindings": [{"up": "<Keyboard>/w", "down": "<Keyboard>/s",
                                     "left": "<Keyboard>/a", "right": "<Keyboard>/d"}]},
      {"name": "Attack", "type": "Button", "control": "Button", "bindings": ["<Keyboard>/space"]}
    ]})",
                                     system, "Input/Test");
  asset->Enable();
  system.SetButton("<Keyboard>/d", true);
  system.SetButton("<Keyboard>/space", true);
  system.Update();
  ExpectVec(asset->FindAction("Move")->ReadVector2(), 1, 0);
  EXPECT_TRUE(asset->FindAction("Attack")->WasPressedThisFrame());

  // Each pair is a faulty text and a piece its message must contain: the path of the offending
  // value, or words that name the problem.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"actions": [{"name": "A", "type": "Toggle"}]})", "/actions/0/type"},
      {R"({"actions": [{"name": "A", "bindings": [{"up": "<Keyboard>/w"}]}]})", "no 'down'"},
      {R"({"actions": [{"name": "A"}, {"name": "A"}]})", "a second action"},
      {R"({"actions": [{"bindings": []}]})", "/actions/0/name"},
      {R"({"actions": [{"name": "A", "bindings": [3]}]})", "/actions/0/bindings/0"},
      {R"([1, 2])", "array \"actions\""},
      {R"({"actions": )", "not JSON"},
  };
  for (const auto& [text, mention] : bad) {
    try {
      // Anything but a runtime_error escapes the catch and fails the test. ADD_FAILURE does not
      // return, so the remaining texts are still tried.
      ei::ParseInputActions(text, system, "Input/Bad");
      ADD_FAILURE() << "accepted " << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Input/Bad"), std::string::npos) << e.what();
    }
  }
}

}  // namespace

#include "engine/scene/world.h"

TEST(InputActionFile, TheShippedGameActionsLoadByPath) {
  engine::scene::WorldOptions options;
  options.assetsRoot = TARNWELL_ASSETS_DIR;
  engine::scene::World world(options);
  // The loader has to be installed before Load, which otherwise has nothing to make this asset
  // type with.
  ei::InstallInputActionsLoader(world);
  auto asset = world.GetResources().Load<ei::InputActionsAsset>("Input/GameActions");
  ASSERT_TRUE(asset);
  ASSERT_NE(asset->Actions().FindAction("Move"), nullptr);
  ASSERT_NE(asset->Actions().FindAction("Attack"), nullptr);
  // Ties the test to the shipped file: adding or removing a Move binding there means changing this
  // number.
  EXPECT_EQ(asset->Actions().FindAction("Move")->Bindings().size(), 3u);
}
