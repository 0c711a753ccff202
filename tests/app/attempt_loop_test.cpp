#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "app/window_autoplay.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vfx/feedback_components.h"
#include "gameplay/world/blur_camera.h"
#include "presentation/ui/ui_windows_provider.h"
#include "presentation/ui/windows/game_over_ui_window.h"
#include "presentation/ui/windows/game_play_ui_window.h"
#include "presentation/ui/windows/transition_screen_ui_window.h"
#include "tests/app/shipped_game.h"

namespace tarnwell::app {
namespace {

using engine::input::InputSource;
using engine::scene::Ref;
using ui::windows::GameOverUIWindow;
using ui::windows::GamePlayUIWindow;
using ui::windows::TransitionScreenUIWindow;

struct Counts {
  int entities = 0;
  std::size_t objects = 0;
  bool operator==(const Counts&) const = default;
};

// The city level with the real runner: the monster dies of real damage, the lose window
// shows, and continue reloads the level behind the cover into a new start panel.
class AttemptLoop : public testing::ShippedGame {
 protected:
  AttemptLoop() : ShippedGame("attempt_loop") {}

  bool StartPanelShown() {
    auto window = ShownWindow<GamePlayUIWindow>();
    auto* panel = window ? window->GetTransform().Find("StartPanel") : nullptr;
    return panel && panel->GetGameObject().ActiveSelf() && !ShownWindow<TransitionScreenUIWindow>();
  }
  Counts Now() { return {GameEcs()->GetEntitiesCount(), SceneObjectsOutsidePools(*world_)}; }
  bool BlurOn() {
    auto blur = world_->FindObjectOfType<blur::BlurCamera>();
    return blur && blur->Enabled();
  }
  // Health far beyond any, taken by the player's body through the damage records.
  void DealLethalDamage() {
    auto* ecs = GameEcs();
    auto players = ecs->Filter<engine::ecs::Inc<core::ecs::player::PlayerComp>>();
    for (int e : players) {
      auto& pool = ecs->GetPool<core::ecs::damage::DealDamageSelfRequest>();
      if (!pool.Has(e)) pool.Add(e).Value = 1e6f;
    }
  }
  // One attempt: start, die, continue; the counts when the next start panel has shown.
  Counts DieAndContinue() {
    EXPECT_TRUE(ShownWindow<GamePlayUIWindow>());
    if (!ShownWindow<GamePlayUIWindow>()) return {};
    Press(Part(ShownWindow<GamePlayUIWindow>(), "StartPanel/TapToStart"));
    EXPECT_TRUE(Until([&] { return !StartPanelShown(); }, 2.0f));
    DealLethalDamage();
    EXPECT_TRUE(Until([&] { return static_cast<bool>(ShownWindow<GameOverUIWindow>()); }, 10.0f))
        << "no lose window after the death";
    auto over = ShownWindow<GameOverUIWindow>();
    if (!over) return {};
    EXPECT_TRUE(BlurOn()) << "the lose window blurs the city behind it";
    Press(Part(over, "Continue"));
    EXPECT_TRUE(Until(
        [&] { return static_cast<bool>(ShownWindow<TransitionScreenUIWindow>()) || !over; }, 2.0f))
        << "the reload goes behind the cover";
    EXPECT_TRUE(Until([&] { return StartPanelShown(); }, 20.0f)) << "no start panel after reload";
    EXPECT_FALSE(BlurOn());
    return Now();
  }
};

TEST_F(AttemptLoop, ADeathShowsTheLoseWindowAndContinueReloadsIntoAStartPanelLeakingNothing) {
  ASSERT_TRUE(Until([&] { return StartPanelShown(); }, 5.0f));

  // Reloads are compared with each other, not with the boot: the first start panel comes after the
  // intro, by when the traffic has spawned more of its cars than right after a reload.
  const Counts first = DieAndContinue();
  const Counts second = DieAndContinue();
  const Counts third = DieAndContinue();

  EXPECT_EQ(second, first);
  EXPECT_EQ(third, first);
  EXPECT_EQ(world_->FindObjectsOfType<GamePlayUIWindow>(true).size(), 1u);
  EXPECT_FALSE(ShownWindow<GameOverUIWindow>());
}

// A hit on the monster while it plays flashes the screen red, fading out, without an error.
TEST_F(AttemptLoop, AHitOnTheMonsterFlashesTheScreenRed) {
  ASSERT_TRUE(Until([&] { return StartPanelShown(); }, 5.0f));
  Press(Part(ShownWindow<GamePlayUIWindow>(), "StartPanel/TapToStart"));
  ASSERT_TRUE(Until([&] { return !StartPanelShown(); }, 2.0f));
  auto flash = Part(ShownWindow<GamePlayUIWindow>(), "GameplayPanel/DamageFlash/Flash")
                   .GetComponent<engine::ui::Image>();
  ASSERT_TRUE(flash);
  std::vector<std::string> problems;
  auto sub = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.type == engine::scene::LogType::Error) problems.push_back(m.message);
  });
  auto* ecs = GameEcs();
  for (int e : ecs->Filter<engine::ecs::Inc<core::ecs::player::PlayerComp>>()) {
    ecs->GetPool<core::ecs::vfx::PlayDamageEffectComp>().GetOrAdd(e);
  }
  Step();
  Step();
  EXPECT_GT(flash->GetColor().a, 0.3f);
  EXPECT_EQ(flash->GetColor().r, 1.0f);
  Until([] { return false; }, 0.5f);
  EXPECT_LT(flash->GetColor().a, 0.01f);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
}  // namespace tarnwell::app
