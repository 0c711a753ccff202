/*
 * Drives the debug cheats through real input and checks that they end the attempt with the right
 * window. One test sends SDL key events for the lose cheat, the other opens the panel with its
 * toggle key and presses its Win button. Both first tap through the start panel, because the
 * cheats are tried on a running attempt. The panel belongs to the fixture and lives from before
 * the boot until just before the world is torn down.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/sdk/debug_panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "presentation/ui/ui_windows_provider.h"
#include "presentation/ui/windows/game_over_ui_window.h"
#include "presentation/ui/windows/game_play_ui_window.h"
#include "presentation/ui/windows/game_win_ui_window.h"
#include "tests/app/shipped_game.h"

namespace tarnwell::app {
namespace {

using engine::input::InputSource;
using engine::input::InputSystem;
using engine::scene::Ref;

// The city level with its real runner and windows, the debug panel made before the boot as the
// executable makes it.
class CheatsCity : public testing::ShippedGame {
 protected:
  CheatsCity() : ShippedGame("cheats_city") {}
  void BeforeBoot() override { panel_ = std::make_unique<engine::sdk::DebugPanel>(*world_); }
  // The panel was built on a reference to the world, so it goes first, before the base class tears
  // the game down.
  void TearDown() override {
    panel_.reset();
    ShippedGame::TearDown();
  }

  // Taps to start the first attempt.
  void StartAttempt() {
    using ui::windows::GamePlayUIWindow;
    // The window appears some time after the boot, so the tap waits for it, for at most 5 seconds.
    ASSERT_TRUE(Until([&] { return static_cast<bool>(ShownWindow<GamePlayUIWindow>()); }, 5.0f));
    auto window = ShownWindow<GamePlayUIWindow>();
    Press(window->GetTransform().Find("StartPanel/TapToStart")->GetGameObject());
    // The attempt counts as started once the start panel has been switched off.
    ASSERT_TRUE(Until(
        [&] { return !window->GetTransform().Find("StartPanel")->GetGameObject().ActiveSelf(); },
        2.0f));
  }
  // Finds a button by its exact visible label, since that is what a player would go by; returns
  // null when none matches.
  const engine::scene::GameObject* PanelButton(const std::string& label) const {
    for (const auto& button : panel_->Root()->GetComponentsInChildren<engine::ui::Button>()) {
      auto text = button->GetGameObject().GetComponentInChildren<engine::ui::Text>();
      if (text && text->GetText() == label) return &button->GetGameObject();
    }
    return nullptr;
  }

  std::unique_ptr<engine::sdk::DebugPanel> panel_;
};

TEST_F(CheatsCity, KFromTheKeyboardKillsTheMonsterAndTheLoseWindowShows) {
  StartAttempt();
  // Set before the SDL input is made, so that SDL needs no display if it starts its video.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::input::SdlInput sdl(InputSystem::Default());
  // Press and release each get a step of their own, so the game sees the key go down and come up
  // in separate frames.
  for (bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // The scancode names the key's place on the keyboard, so the layout in use makes no
    // difference.
    e.key.keysym.scancode = SDL_SCANCODE_K;
    engine::input::PlatformEvents out;
    sdl.Handle(e, out);
    Step();
  }
  EXPECT_TRUE(
      Until([&] { return static_cast<bool>(ShownWindow<ui::windows::GameOverUIWindow>()); }, 10.0f))
      << "no lose window after the cheat";
}

TEST_F(CheatsCity, ThePanelsWinPressedWithThePointerShowsTheWinWindow) {
  StartAttempt();
  EXPECT_EQ(panel_->ShownOptionCount(), 7);
  // The toggle is also pressed and released over two steps; the panel must be open before its
  // button is looked for.
  InputSystem::Default().SetButton(engine::sdk::DebugPanel::kToggleKey, true,
                                   InputSource::Scripted);
  Step();
  InputSystem::Default().SetButton(engine::sdk::DebugPanel::kToggleKey, false,
                                   InputSource::Scripted);
  Step();
  ASSERT_TRUE(panel_->IsShown());
  const auto* win = PanelButton("Win");
  ASSERT_NE(win, nullptr);
  std::vector<std::string> attemptEnds;
  // Subscribed before the press, so an event logged in the same frame is caught; the handle is
  // kept for the rest of the test.
  auto sub = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.message.find("Id: AttemptEnd,") != std::string::npos) attemptEnds.push_back(m.message);
  });
  Press(*win);
  EXPECT_FALSE(panel_->IsShown());
  // One press must run one action, and the panel closes itself on it.
  EXPECT_EQ(panel_->ActionsRun(), 1);
  EXPECT_TRUE(
      Until([&] { return static_cast<bool>(ShownWindow<ui::windows::GameWinUIWindow>()); }, 10.0f))
      << "no win window after the panel's Win";
  // Exactly one end is allowed: a second would mean the attempt was finished twice. It also guards
  // the front() below.
  ASSERT_EQ(attemptEnds.size(), 1u);
  // The newline after the 0 pins the whole value, so a reward such as 0.5 would not match.
  EXPECT_NE(attemptEnds.front().find("Key: soft_reward, Value: 0\n"), std::string::npos)
      << attemptEnds.front();
}

}  // namespace
}  // namespace tarnwell::app
