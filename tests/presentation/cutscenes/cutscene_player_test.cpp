/*
 * Plays cutscenes in a full windows world and checks when they end, when they can be skipped and
 * which window is left showing. A test opens the world, starts a cutscene through the player, lets
 * timeline time run with Until, Seconds or Frames, then reads the director's time, the showing
 * windows and the completion callbacks. Changes to the window's prefab have to be made before
 * OpenGame. Tests that loop over cases open a world per round and close it at the end.
 */
#include "presentation/cutscenes/cutscene_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "presentation/audio/sound_ids.h"
#include "tests/presentation/cutscenes/cutscene_fixture.h"

namespace tarnwell::cutscenes::testing {
namespace {

using GameView = sound::SoundIds::STATES::ST_GAME_VIEW;
using Kind = engine::audio::RecordingBackend::Kind;

class CutscenePlayerTest : public CutsceneWorld {
 protected:
  // Walks the recorded state calls in order and keeps the value of the last one for the game view
  // group, so calls for other groups do not disturb the answer. Gives 0 when no such call was
  // made.
  std::uint32_t LastGameView() const {
    std::uint32_t view = 0;
    for (const auto& call : sounds->CallsOf(Kind::State)) {
      if (call.id == GameView::GROUP) view = call.value;
    }
    return view;
  }
  bool StoryEnded() const { return bus->HasEventSingleton<core::ecs::events::CutsceneEndEvent>(); }
};

TEST_F(CutscenePlayerTest, TwelveSecondsEndInTheFrameThePlayerIsFoundStoppedAtZero) {
  OpenGame();
  int completed = 0;
  auto cutscene = player->Play(Prefab(), [&] { ++completed; });
  ASSERT_TRUE(cutscene) << "Play returns at once";
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_TRUE(Showing<CutsceneScreenUIWindow>());
  EXPECT_EQ(LastGameView(), GameView::STATE::GAME_VIEW_CUTSCENE);
  Frames(1);
  EXPECT_FALSE(GameplayShowing());

  // The story's signal at 10 s raises its event in that frame.
  double before = 0.0;
  // Keeps the time of the frame before the event, so the two checks below pin the event to the
  // frame that crosses 10 s. The 11 s bound ends the wait if no signal comes.
  while (!StoryEnded() && TimeOf(cutscene) < 11.0) {
    before = TimeOf(cutscene);
    Frames(1);
  }
  EXPECT_LT(before, 10.0);
  EXPECT_GE(TimeOf(cutscene), 10.0);
  cutscene->GetComponent<CutsceneEvents>()->CutsceneEnd();  // again in a frame: still one

  // The frame the player stops at 0 ends nothing yet; the next one finds it stopped.
  while (cutscene->Director()->State() == engine::timeline::PlayState::Playing) Frames(1);
  EXPECT_DOUBLE_EQ(TimeOf(cutscene), 0.0);
  EXPECT_EQ(completed, 0);
  Frames(1);
  EXPECT_FALSE(cutscene) << "its object destroyed";
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(GameplayShowing());
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(LastGameView(), GameView::STATE::GAME_VIEW_MAIN);
  // The streamed part of a gtest check runs only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CutscenePlayerTest, HoldingInsideASkipWindowSkipsOnceOnScaledTime) {
  struct Case {
    const char* name;
    double from;  // timeline time the first hold starts at
    float timeScale;
    std::vector<float> holds;  // seconds held, lifted in between
    float fill;                // after each hold, when no skip came
    double after;              // time reached at the end, at least
    bool skipped;
  };
  // The fill shows what is left of a hold of one second, counted in scaled time: 0.6 s held leaves
  // 0.4, and 1.5 s at half time counts as 0.75 s and leaves 0.25. 2.2 s at half time counts as 1.1
  // s and skips to the window's end at 5 s. Without a skip, time just runs on: 2.2 + 0.6 + 0.6 =
  // 3.4, above the 3.3 asked for.
  const Case cases[] = {
      {"0.6 s, lifted, 0.6 s: counted from 0 again", 2.2, 1.0f, {0.6f, 0.6f}, 0.4f, 3.3, false},
      {"over 1 s in the window", 2.2, 1.0f, {1.1f}, 0.0f, 5.0, true},
      {"outside a window", 0.3, 1.0f, {1.2f}, 1.0f, 1.4, false},
      {"half time: 1.5 s of real holding is 0.75 s", 2.1, 0.5f, {1.5f}, 0.25f, 2.8, false},
      {"half time: 2.2 s of real holding", 2.1, 0.5f, {2.2f}, 0.0f, 5.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenGame();
    auto cutscene = player->Play(Prefab(), {});
    Until(cutscene, c.from);
    world_->GetTime().SetTimeScale(c.timeScale);
    for (float hold : c.holds) {
      Hold(hold);
      // Has to be read while the pointer is still down, because lifting starts the count again.
      // Two holds of 0.6 s would add up to a skip if it did not.
      if (!c.skipped) {
        EXPECT_NEAR(Fill().FillAmount(), c.fill, 0.03f);
      }
      Lift();
    }
    EXPECT_GE(TimeOf(cutscene), c.after);
    EXPECT_EQ(TimeOf(cutscene) >= 5.0, c.skipped);
    EXPECT_EQ(Showing<CutsceneScreenUIWindow>()->SkipsMade(), c.skipped ? 1 : 0);
    // The skip starts near 3.2 s, in the middle of the position clip, and lands past the clip's
    // end at 4.5 s. The prop must still get the clip's final position.
    if (c.skipped) {
      EXPECT_EQ(prop->GetTransform().Position(), glm::vec3(5, 0, 0))
          << "the position clip at its end";
    }
    world_->GetTime().SetTimeScale(1.0f);
    Close();
  }
}

TEST_F(CutscenePlayerTest, TheIndicatorShowsExactlyInsideTheSkipWindow) {
  OpenGame();
  auto cutscene = player->Play(Prefab(), {});
  Until(cutscene, 1.5);
  EXPECT_FALSE(IndicatorShown());
  Until(cutscene, 2.5);
  EXPECT_TRUE(IndicatorShown());
  Until(cutscene, 5.2);
  EXPECT_FALSE(IndicatorShown());
}

TEST_F(CutscenePlayerTest, ASkipButtonShowsOnlyInTheWindowAndSkipsToItsEnd) {
  EditWindow([](nlohmann::json& root) {
    // Components are addressed by their place in the prefab, so index 5 has to stay the cutscene
    // window's own component.
    root["components"][5]["_holdToSkip"] = false;
    // The reference is resolved by id, so 40 has to match the id given to the Button below.
    root["components"][5]["_skipButton"] = {{"ref", 40}};
    root["children"].push_back(
        {{"name", "SkipButton"},
         {"components",
          {{{"type", "RectTransform"},
            {"anchorMin", {1, 1}},
            {"anchorMax", {1, 1}},
            {"anchoredPosition", {-150, -100}},
            {"sizeDelta", {200, 100}}},
           {{"type", "Image"}, {"color", {1, 1, 1, 1}}, {"raycastTarget", true}},
           {{"id", 40}, {"type", "Button"}}}}});
  });
  OpenGame();
  auto cutscene = player->Play(Prefab(), {});
  auto window = Showing<CutsceneScreenUIWindow>();
  Until(cutscene, 1.5);
  EXPECT_FALSE(Part(window, "SkipButton").ActiveSelf());
  Until(cutscene, 3.0);
  ASSERT_TRUE(Part(window, "SkipButton").ActiveSelf());
  Press(Part(window, "SkipButton"));
  EXPECT_GE(TimeOf(cutscene), 5.0);
  EXPECT_EQ(prop->GetTransform().Position(), glm::vec3(5, 0, 0));
  EXPECT_FALSE(Part(window, "SkipButton").ActiveSelf());
  EXPECT_EQ(window->SkipsMade(), 1);
}

TEST_F(CutscenePlayerTest, HidingTheWindowInsideASkipWindowSkips) {
  OpenGame();
  auto cutscene = player->Play(Prefab(), {});
  Until(cutscene, 3.0);
  // No pointer is held and no button pressed here: hiding the window at 3 s is what causes the
  // jump to 5 s.
  Provider().HideWindowSafe<CutsceneScreenUIWindow>();
  Frames(1);
  EXPECT_GE(TimeOf(cutscene), 5.0);
  EXPECT_EQ(prop->GetTransform().Position(), glm::vec3(5, 0, 0));
}

TEST_F(CutscenePlayerTest, StopWithNothingPlayingStillShowsTheGameplayWindow) {
  OpenGame();
  EXPECT_FALSE(player->Play({}, {})) << "no template: nothing";
  EXPECT_FALSE(Showing<CutsceneScreenUIWindow>());
  player->Stop();
  EXPECT_TRUE(GameplayShowing());
}

// A cutscene replaced by a later one ends by itself: its own object goes and its completion runs,
// while the later one plays on under the cutscene window.
TEST_F(CutscenePlayerTest, AReplacedCutsceneEndsAloneAndLeavesTheLaterOnePlaying) {
  for (bool async : {false, true}) {
    SCOPED_TRACE(async);
    OpenGame();
    std::vector<std::string> done;
    engine::tasks::Task<> first;
    engine::scene::Ref<Cutscene> earlier;
    if (async) {
      first = player->PlayAsync(Prefab());
    } else {
      earlier = player->Play(Prefab(), [&] { done.push_back("first"); });
    }
    Seconds(1.0f);
    auto later = player->Play(Prefab(), [&] { done.push_back("second"); });
    // The first cutscene is now 12.5 s old, past its 12 s, while the later one is at 11.5 s and
    // still playing. The 1.5 s further down take the later one to 13 s and end it too.
    Seconds(11.5f);
    if (async) {
      EXPECT_TRUE(first.IsCompleted());
    } else {
      EXPECT_EQ(done, std::vector<std::string>{"first"});
      EXPECT_FALSE(earlier);
    }
    EXPECT_EQ(world_->FindObjectsOfType<Cutscene>().size(), 1u);
    EXPECT_TRUE(later) << "the later one plays on";
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(Showing<CutsceneScreenUIWindow>());
    EXPECT_FALSE(GameplayShowing());
    Seconds(1.5f);
    EXPECT_FALSE(later);
    EXPECT_EQ(done.back(), "second");
    EXPECT_TRUE(GameplayShowing());
    Close();
  }
}

TEST_F(CutscenePlayerTest, ATemplateThatCannotEndIsReportedAndStopped) {
  for (const char* name : {"NoPlayer", "Holds"}) {
    SCOPED_TRACE(name);
    OpenGame();
    int completed = 0;
    auto cutscene = player->Play(Prefab(name), [&] { ++completed; });
    Frames(1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(cutscene);
    EXPECT_TRUE(GameplayShowing());
    Close();
  }
}

TEST_F(CutscenePlayerTest, AHoldTimeOfZeroIsReportedOnceAndTheFillStaysFinite) {
  // With zero seconds to hold, a fill computed as held time over needed time would divide by zero,
  // hence the checks for a full 1 before the hold and a finite value after it.
  EditWindow([](nlohmann::json& root) { root["components"][5]["_holdSecondsToSkip"] = 0; });
  OpenGame();
  auto cutscene = player->Play(Prefab(), {});
  Until(cutscene, 2.5);
  EXPECT_FLOAT_EQ(Fill().FillAmount(), 1.0f);
  Hold(0.1f);
  EXPECT_GE(TimeOf(cutscene), 5.0) << "a hold skips at once";
  EXPECT_TRUE(std::isfinite(Fill().FillAmount()));
  Lift();
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace tarnwell::cutscenes::testing
