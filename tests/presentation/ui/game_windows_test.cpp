/*
 * Drives the game's windows as a player would, by pressing their buttons, and checks what they
 * show, log and ask of the rest of the game. Bus events stand for the end of an attempt, and a
 * simulated network plays the adverts. Shows, hides and adverts take time, so a test has to let
 * seconds pass between an action and the check of its outcome. Tests that send GameOverEvent first
 * initialize the processor, which answers it by replacing the windows. The last group opens the
 * world with edited window templates.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "core/event_bus/bus_events.h"
#include "core/levels/load_level_command.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/world/time_components.h"
#include "presentation/audio/sound_ids.h"
#include "presentation/ui/windows/game_events_ui_processor.h"
#include "presentation/ui/windows/game_over_ui_window.h"
#include "presentation/ui/windows/game_play_ui_window.h"
#include "presentation/ui/windows/game_win_ui_window.h"
#include "presentation/ui/windows/settings_ui_window.h"
#include "presentation/ui/windows/transition_screen_ui_window.h"
#include "tests/presentation/ui/windows_world.h"

namespace tarnwell::ui::windows {
namespace {

using engine::scene::Ref;
using Strings = std::vector<std::string>;
using Outcome = engine::sdk::SimulatedAdsNetwork::Outcome;

constexpr float kWindowSeconds = 0.5f;  // a show or hide clip and a little more

// Each request is an entity of its own and nothing removes them here, so the list grows over a
// test and shows every scale asked for so far.
std::vector<float> TimeRequestsOf(engine::ecs::EcsWorld& ecs) {
  std::vector<float> scales;
  auto filter = ecs.Filter<engine::ecs::Inc<core::ecs::time_control::ChangeTimeSpeedComp>>();
  for (int e : filter) {
    scales.push_back(filter.Pool<core::ecs::time_control::ChangeTimeSpeedComp>().Get(e).TimeScale);
  }
  std::sort(scales.begin(), scales.end());  // order of entities is not of requests
  return scales;
}

class GameWindowsTest : public testing::WindowsWorld {
 protected:
  // Opened before each test. The fixtures further down open the world themselves, because they
  // change files first.
  void SetUp() override { Open(); }

  // Returns once the show clip is over, so the buttons can be pressed at once.
  Ref<GamePlayUIWindow> ShowGameplay(bool startPanel) {
    auto window = Provider().ShowWindowSafe<GamePlayUIWindow>(
        std::make_shared<GamePlayUIWindow::WindowParameters>(startPanel));
    Seconds(kWindowSeconds);
    return window;
  }
  // Looks the window up anew and gives an empty ref when none of that type is showing. Needed
  // after a return or a reload, as a ref to the earlier window goes empty when that one is
  // destroyed.
  template <class W>
  Ref<W> Showing() {
    Ref<W> window;
    Provider().TryGetShowingWindow(window);
    return window;
  }
  bool StartPanelActive(const Ref<GamePlayUIWindow>& w) {
    return Part(w, "StartPanel").ActiveSelf();
  }
  bool GameplayPanelActive(const Ref<GamePlayUIWindow>& w) {
    return Part(w, "GameplayPanel").ActiveSelf();
  }
  // Works only after processor.Initialize(), since the processor turns the event into the lose
  // window.
  void Die(std::int32_t reward = 0) {
    core::ecs::events::GameOverEvent over;
    over.Reward = reward;
    bus->Send(over);
    Seconds(kWindowSeconds);
  }
  // Counts requests to resurrect without delay; others add 0. Requests stay in the entity world,
  // so this is a total for the whole test.
  int Respawns() {
    auto filter = ecs->Filter<engine::ecs::Inc<core::ecs::player::RespawnPlayerComp>>();
    int n = 0;
    for (int e : filter) {
      const auto& r = filter.Pool<core::ecs::player::RespawnPlayerComp>().Get(e);
      n += r.RespawnType == core::ecs::player::RespawnType::Resurrect && r.Delay == 0.0f;
    }
    return n;
  }

  // Not initialized by the fixture: a test that wants the bus events handled does it itself.
  GameEventsUIProcessor processor;
};

// ---- the attempt loop's funnel ----

TEST_F(GameWindowsTest, ThreeAttemptsSendEachStepOfTheirVariantAndTheRecordKeepsThemOnce) {
  processor.Initialize();
  // The events expected at each stage of one attempt, in the order they are delivered.
  struct Attempt {
    Strings show, tap, lose, restart;
  };
  // The reload at the end of an attempt already shows the next start panel, so a row's show list
  // is compared at the end of the row before. The first row's list is therefore not compared.
  const Attempt attempts[] = {
      {{},
       {},
       {"AttemptEndScreen screen_view", "01_12_reward_screen_loaded"},
       {"AttemptEndScreen choose_restart", "01_13_click_restart_attempt"}},
      {{"02_01_attempt_2_start"},
       {"02_05_click_tap_to_start"},
       {"AttemptEndScreen screen_view", "02_14_reward_screen_loaded"},
       {"AttemptEndScreen choose_restart", "02_15_click_restart_attempt"}},
      // The service refuses a step sent before; the screen events go every time.
      {{"03_01_attempt_3_start"},
       {},
       {"AttemptEndScreen screen_view"},
       {"AttemptEndScreen choose_restart"}},
  };
  auto window = ShowGameplay(true);
  for (std::size_t i = 0; i < std::size(attempts); ++i) {
    SCOPED_TRACE(i + 1);
    const Attempt& a = attempts[i];
    // Remembers how many events were delivered when the lambda is made and later returns those
    // that came after. It must be made before the action it measures; loseMark and restartMark
    // work the same way.
    auto since = [this, n = Delivered().size()]() {
      const Strings all = Delivered();
      return Strings(all.begin() + static_cast<long>(n), all.end());
    };
    auto mark = since;
    ASSERT_TRUE(window);
    EXPECT_TRUE(StartPanelActive(window));
    EXPECT_FALSE(pad->IsActive());
    // The attempt's show happened before this mark for the first; the loop's reload for others.
    Press(Part(window, "StartPanel/TapToStart"));
    Seconds(kWindowSeconds);
    EXPECT_EQ(mark(), a.tap);
    EXPECT_FALSE(StartPanelActive(window));
    EXPECT_TRUE(GameplayPanelActive(window));
    EXPECT_TRUE(pad->IsActive());
    auto loseMark = [this, n = Delivered().size()]() {
      const Strings all = Delivered();
      return Strings(all.begin() + static_cast<long>(n), all.end());
    };
    Die(150);
    EXPECT_EQ(loseMark(), a.lose);
    auto over = Showing<GameOverUIWindow>();
    ASSERT_TRUE(over);
    auto restartMark = [this, n = Delivered().size()]() {
      const Strings all = Delivered();
      return Strings(all.begin() + static_cast<long>(n), all.end());
    };
    Press(Part(over, "Continue"));
    // Twice the usual wait: the lose window closes, and the reload then brings up a new gameplay
    // window.
    Seconds(2 * kWindowSeconds);
    const Strings afterRestart = restartMark();
    // Stops the test here if events are missing, as the iterators below would otherwise run past
    // the end.
    ASSERT_GE(afterRestart.size(), a.restart.size());
    EXPECT_EQ(Strings(afterRestart.begin(), afterRestart.begin() + a.restart.size()), a.restart);
    // The reload's start panel sends the next attempt's step.
    if (i + 1 < std::size(attempts)) {
      EXPECT_EQ(Strings(afterRestart.begin() + a.restart.size(), afterRestart.end()),
                attempts[i + 1].show);
    }
    // This world has no levels, so each reload logs this and still ends in the start state.
    EXPECT_TRUE(Logged("There is no suitable level to load!"));
    window = Showing<GamePlayUIWindow>();
  }
  const Strings kept = data->FunnelSentEvents();
  // The record holds only the steps that start or restart an attempt. Others, such as
  // 02_05_click_tap_to_start, were delivered but are not in it.
  EXPECT_EQ(kept, (Strings{"01_13_click_restart_attempt", "02_01_attempt_2_start",
                           "02_15_click_restart_attempt", "03_01_attempt_3_start"}));
}

TEST_F(GameWindowsTest, EveryShowThatQualifiesSendsItsStepAgainTheSettingsReturnIncluded) {
  // With the first attempt's restart on record, the next start panel counts as attempt 2, without
  // playing an attempt first.
  data->AddFunnelSentEvent("01_13_click_restart_attempt");
  const auto before = recorded->events.size();
  auto window = ShowGameplay(true);
  Press(Part(window, "SettingsButton"));
  Seconds(kWindowSeconds);
  Press(Part(Showing<SettingsUIWindow>(), "Close"));
  Seconds(kWindowSeconds);
  // Two sends reach the service; it refuses the repeat, the record keeps the step once.
  EXPECT_EQ(recorded->events.size() - before, 1u);
  EXPECT_EQ(std::count(data->FunnelSentEvents().begin(), data->FunnelSentEvents().end(),
                       "02_01_attempt_2_start"),
            1);
}

// ---- the gameplay window ----

TEST_F(GameWindowsTest, TheSettingsComeBackToTheStateTheyWereOpenedFromWithTheTimeAskedBack) {
  player->baseTimeScale = 0.8f;
  for (bool startState : {true, false}) {
    SCOPED_TRACE(startState ? "start state" : "gameplay state");
    // A new entity world for each round, registered in place of the old one, so the first round's
    // time requests are not counted in the second.
    ecs = std::make_shared<engine::ecs::EcsWorld>();
    core::ServiceLocator::Reg(ecs, true);
    auto window = ShowGameplay(startState);
    ASSERT_EQ(StartPanelActive(window), startState);
    Press(Part(window, "SettingsButton"));
    Seconds(kWindowSeconds);
    EXPECT_FALSE(window) << "hidden and destroyed while the settings are open";
    // The show asked for the base 0.8 and opening the settings for 0.1. The list is sorted, so 0.1
    // stands first although it was asked for last.
    EXPECT_EQ(TimeRequestsOf(*ecs), (std::vector<float>{0.1f, 0.8f}));
    EXPECT_FALSE(pad->IsActive());
    Press(Part(Showing<SettingsUIWindow>(), "Close"));
    Seconds(kWindowSeconds);
    EXPECT_FALSE(Showing<SettingsUIWindow>());
    window = Showing<GamePlayUIWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(StartPanelActive(window), startState);
    EXPECT_EQ(GameplayPanelActive(window), !startState);
    EXPECT_EQ(pad->IsActive(), !startState);
    // Show and back each ask for the base scale again.
    EXPECT_EQ(TimeRequestsOf(*ecs), (std::vector<float>{0.1f, 0.8f, 0.8f, 0.8f}));
    // Closed so that the next round shows a new window with its own parameters.
    Provider().HideWindowSafe<GamePlayUIWindow>();
    Seconds(kWindowSeconds);
  }
}

TEST_F(GameWindowsTest, ParametersOfAnotherTypeCountAsNoneAndNoneGiveTheGameplayState) {
  // Shares only the base class with the parameters the window expects, so the window can't use it
  // and falls back to its default state.
  struct Other : ui_system::UIWindowParameters {};
  const std::shared_ptr<ui_system::UIWindowParameters> cases[] = {nullptr,
                                                                  std::make_shared<Other>()};
  for (const auto& parameters : cases) {
    // Turned off first, so that an active pad after the show is the work of this round and not
    // left from the one before.
    pad->SetIsActive(false);
    auto window = Provider().ShowWindowSafe<GamePlayUIWindow>(parameters);
    Seconds(kWindowSeconds);
    EXPECT_FALSE(StartPanelActive(window));
    EXPECT_TRUE(GameplayPanelActive(window));
    EXPECT_TRUE(pad->IsActive());
  }
}

TEST_F(GameWindowsTest, TheStartButtonKeepsTheMoneyOnStart) {
  items->Give(core::items::ItemType::Money, 75);
  auto window = ShowGameplay(true);
  Press(Part(window, "StartPanel/TapToStart"));
  // Checked without letting time pass: the amount is stored during the press itself.
  EXPECT_EQ(player->MoneyOnStart, 75);
}

// ---- the settings window ----

TEST_F(GameWindowsTest, SettingsSwitchTheGamepadBackOnOnlyIfItWasOn) {
  // The window has to remember the state it found; always turning the pad on when closing would
  // fail the second round.
  for (bool wasActive : {true, false}) {
    pad->SetIsActive(wasActive);
    Provider().ShowWindowSafe<SettingsUIWindow>();
    EXPECT_FALSE(pad->IsActive()) << wasActive;
    Seconds(kWindowSeconds);
    Press(Part(Showing<SettingsUIWindow>(), "Close"));
    // The pad is back as soon as Close is pressed, before the hide clip ends. The wait after it
    // lets the window go before the next round.
    EXPECT_EQ(pad->IsActive(), wasActive);
    Seconds(kWindowSeconds);
  }
}

TEST_F(GameWindowsTest, SwitchesTakeTheSavedValuesQuietlyThenMuteAndClick) {
  // The switches show the opposite of the saved mute flags: muted sounds give a switch that is
  // off, unmuted music one that is on.
  sound->MuteSounds(true);
  sound->MuteMusic(false);
  auto window = Provider().ShowWindowSafe<SettingsUIWindow>();
  Seconds(kWindowSeconds);
  auto toggle = [&](const char* path) {
    return Part(window, path).GetComponent<engine::ui::Toggle>();
  };
  EXPECT_FALSE(toggle("Panel/Sound")->IsOn());
  EXPECT_TRUE(toggle("Panel/Music")->IsOn());
  EXPECT_FALSE(Part(window, "Panel/Vibration").ActiveSelf());
  EXPECT_FALSE(toggle("Panel/Vibration")->IsOn());
  // Counts the click sounds posted to the recording backend so far.
  auto clicks = [&] {
    int n = 0;
    for (auto id : sounds->CallsOf(engine::audio::RecordingBackend::Kind::Post)) {
      n += id.id == sound::SoundIds::EVENTS::UI_BUTTON_CLICK;
    }
    return n;
  };
  EXPECT_EQ(clicks(), 0) << "setting the values called no listener";
  // One press on each switch turns the sounds on and the music off, and each press posts one
  // click.
  Press(Part(window, "Panel/Sound"));
  EXPECT_FALSE(sound->MuteSounds());
  Press(Part(window, "Panel/Music"));
  EXPECT_TRUE(sound->MuteMusic());
  EXPECT_EQ(clicks(), 2);
}

TEST_F(GameWindowsTest, UnbuiltButtonsOnlyLogAndCloseGoesBack) {
  int backs = 0;
  auto parameters = std::make_shared<SettingsUIWindow::WindowParameters>();
  parameters->BackButtonAction = [&] { ++backs; };
  auto window = Provider().ShowWindowSafe<SettingsUIWindow>(parameters);
  Seconds(kWindowSeconds);
  for (const char* b : {"Panel/Consent", "Panel/Privacy", "Panel/Support"}) Press(Part(window, b));
  // Compared as a whole list, so the order of the presses matters and no other error may have been
  // logged.
  EXPECT_EQ(errors, (Strings{"GDPR is not implemented", "Privacy policy is not implemented",
                             "Support is not implemented"}));
  EXPECT_TRUE(Showing<SettingsUIWindow>());
  Press(Part(window, "Close"));
  // The action runs during the press, while the window is still playing its hide clip, so the ref
  // can still be read below.
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(window->IsHiding());
}

// Has no SetUp that opens the world, so the test can write or remove the build file before each
// Open.
class VersionTextTest : public testing::WindowsWorld {};

TEST_F(VersionTextTest, WithBuildInformationAndWithout) {
  // The round without build information comes first, so the file is removed once here and written
  // only for the second round.
  std::filesystem::remove(dir_ / "resources" / "AppBuildInfo.json");
  for (bool withInfo : {false, true}) {
    if (withInfo) {
      // The temporary stream closes at the end of this statement, so the text is on disk before
      // Open.
      std::ofstream(dir_ / "resources" / "AppBuildInfo.json") << R"({"BuildNumber": "42"})";
    }
    Open();
    auto window = Provider().ShowWindowSafe<SettingsUIWindow>();
    EXPECT_EQ(Part(window, "Panel/Version").GetComponent<engine::ui::Text>()->GetText(),
              withInfo ? "v1.0.0 (42)" : "v1.0.0");
    Close();
  }
}

// ---- the end of an attempt ----

TEST_F(GameWindowsTest, ALossTurnsTheGamepadOffAndReplacesEveryWindowByTheLoseWindow) {
  processor.Initialize();
  auto gameplay = ShowGameplay(false);
  // A second window on top, so the count of 1 below proves that both were closed and not only the
  // gameplay window.
  Provider().ShowWindowSafe<TransitionScreenUIWindow>(false);
  Seconds(kWindowSeconds);
  ASSERT_TRUE(pad->IsActive());
  Die(150);
  EXPECT_FALSE(pad->IsActive());
  ASSERT_EQ(Provider().CurrentShowingWindows().size(), 1u);
  auto over = Showing<GameOverUIWindow>();
  ASSERT_TRUE(over);
  EXPECT_EQ(Part(over, "Reward/Amount").GetComponent<engine::ui::Text>()->GetText(), "150");
  EXPECT_FALSE(Part(over, "Ads").ActiveSelf());
  EXPECT_TRUE(Part(over, "Continue").ActiveSelf());
  EXPECT_FALSE(gameplay) << "hidden and destroyed";
}

TEST_F(GameWindowsTest, TheLoseWindowResurrectsOnlyForAViewedAdvert) {
  // Viewed has to come last. Its respawn request stays in the entity world, so a round after it
  // would count 1 where 0 is expected.
  for (Outcome outcome : {Outcome::Skipped, Outcome::Failed, Outcome::Viewed}) {
    SCOPED_TRACE(int(outcome));
    network->SetReady(engine::sdk::AdKind::Rewarded, "ad_rewarded_resurrect", true);
    network->SetOutcome(outcome);
    Provider().ShowWindowSafe<GameOverUIWindow>(
        std::make_shared<GameOverUIWindow::WindowParameters>());
    Seconds(kWindowSeconds);
    Showing<GameOverUIWindow>()->HandleAdsButtonClick();
    // Long enough for the simulated advert to end and for the windows to change after it.
    Seconds(10.0f);
    const bool viewed = outcome == Outcome::Viewed;
    EXPECT_EQ(Respawns(), viewed ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(Showing<GamePlayUIWindow>()), viewed);
    EXPECT_EQ(static_cast<bool>(Showing<GameOverUIWindow>()), !viewed);
  }
}

TEST_F(GameWindowsTest, AWinReloadsInsideTheInterstitialsCompletionWhenOneIsReady) {
  processor.Initialize();
  ads_->SetInterstitialsActive(true);
  // The second round starts with the first round's gameplay window open. The win has to close it,
  // or the check one second after Continue would find it still there.
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready ? "interstitial ready" : "none ready");
    network->SetReady(engine::sdk::AdKind::Interstitial, "ad_interstitial_character_died", ready);
    core::ecs::events::GameOverEvent win;
    win.IsWin = true;
    win.Reward = 7;
    bus->Send(win);
    Seconds(kWindowSeconds);
    auto window = Showing<GameWinUIWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(Part(window, "Reward/Amount").GetComponent<engine::ui::Text>()->GetText(), "7");
    Press(Part(window, "Continue"));
    Seconds(1.0f);
    // The reload begins behind the cover; with an advert on screen it waits for its end.
    EXPECT_EQ(static_cast<bool>(Showing<GamePlayUIWindow>()), !ready);
    // By now the advert is over too, so both rounds must end alike: gameplay window up, cover
    // gone.
    Seconds(10.0f);
    EXPECT_TRUE(Showing<GamePlayUIWindow>());
    EXPECT_FALSE(Showing<TransitionScreenUIWindow>());
  }
}

// ---- the cover and every window's life ----

TEST_F(GameWindowsTest, TheCoverReportsItsShowAndHideAndKeepsItsActionsAcrossAShowWithoutAny) {
  Strings journal;
  auto parameters = std::make_shared<TransitionScreenUIWindowParameters>(
      [&] { journal.push_back("shown"); }, [&] { journal.push_back("hidden"); });
  auto cover = Provider().ShowWindowSafe<TransitionScreenUIWindow>(parameters);
  // Comes while the first show is still running and brings no parameters. It must neither clear
  // the stored actions nor cause a second "shown".
  Provider().ShowWindowSafe<TransitionScreenUIWindow>();
  Seconds(kWindowSeconds);
  EXPECT_EQ(journal, Strings{"shown"});
  Provider().HideWindowSafe<TransitionScreenUIWindow>();
  Seconds(kWindowSeconds);
  EXPECT_EQ(journal, (Strings{"shown", "hidden"}));
  EXPECT_FALSE(cover);
}

TEST_F(GameWindowsTest, NoWindowAnswersTheBackKeyAndEachIsDestroyedAtTheEndOfItsHide) {
  // Kept as functions, so that each window is made only when its turn comes and is the only one
  // that could answer the key. The cast to the base type lets one loop handle them all.
  const std::vector<std::function<Ref<ui_system::UIWindowBase>()>> shows = {
      [&] {
        return RefCast<ui_system::UIWindowBase>(Provider().ShowWindowSafe<GamePlayUIWindow>());
      },
      [&] {
        return RefCast<ui_system::UIWindowBase>(Provider().ShowWindowSafe<SettingsUIWindow>());
      },
      [&] {
        return RefCast<ui_system::UIWindowBase>(Provider().ShowWindowSafe<GameOverUIWindow>());
      },
      [&] {
        return RefCast<ui_system::UIWindowBase>(Provider().ShowWindowSafe<GameWinUIWindow>());
      },
      [&] {
        return RefCast<ui_system::UIWindowBase>(
            Provider().ShowWindowSafe<TransitionScreenUIWindow>());
      },
  };
  for (const auto& show : shows) {
    auto window = show();
    ASSERT_TRUE(window);
    Seconds(kWindowSeconds);
    // Held for one frame and then released, a full press. The wait after it gives a window that
    // did answer time to begin its hide.
    input.SetButton(engine::input::paths::kKeyboardEscape, true);
    Frames(1);
    input.SetButton(engine::input::paths::kKeyboardEscape, false);
    Seconds(kWindowSeconds);
    EXPECT_FALSE(window->IsHiding()) << window->GetGameObject().Name();
    // The window is still there after the wait, so its own Hide is what destroys it, once the clip
    // has ended.
    window->Hide();
    Seconds(kWindowSeconds);
    EXPECT_FALSE(window);
  }
  // The shows above pass no parameters, and none of them may log an error for that.
  EXPECT_EQ(errors, Strings{});
}

// ---- bad templates ----

class BadTemplateTest : public testing::WindowsWorld {
 protected:
  // Replaces the shipped template by an edited copy, or by nothing without an edit.
  void Damage(const std::string& window, const std::function<void(nlohmann::json&)>& edit) {
    const auto file = WindowsDir() / (window + ".prefab.json");
    // Read from the shipped assets each time and not from the copy in use, so edits of an earlier
    // call don't add up.
    std::ifstream shipped(std::filesystem::path(TARNWELL_ASSETS_DIR) / "resources" / "UISystem" /
                          "Windows" / (window + ".prefab.json"));
    nlohmann::json j = nlohmann::json::parse(shipped);
    std::filesystem::remove(file);
    if (edit) {
      edit(j);
      std::ofstream(file) << j.dump();
    }
  }
  // Makes an edit for Damage that works on the template's first object. Without("Animator")
  // removes that whole component, while a second argument removes just the named field from it.
  // The names are captured by value because the edit runs after this function has returned.
  static std::function<void(nlohmann::json&)> Without(const std::string& type,
                                                      const std::string& field = {}) {
    return [type, field](nlohmann::json& j) {
      auto& components = j["objects"][0]["components"];
      for (auto it = components.begin(); it != components.end(); ++it) {
        if ((*it)["type"] != type) continue;
        if (field.empty()) {
          components.erase(it);
        } else {
          it->erase(field);
        }
        // Only the first match is edited. Leaving at once also matters because erasing a component
        // invalidates the iterator the loop would step on.
        return;
      }
    };
  }
};

TEST_F(BadTemplateTest, ACoverThatCannotBeShownOrNeverReportsDoesNotHoldTheReloadBack) {
  struct Case {
    std::function<void(nlohmann::json&)> damage;
    std::string error;
    float seconds;
  };
  // A missing template fails at once, so one second is enough. Without its Animator the cover does
  // open but never reports that it is shown, so the reload goes on only after a time limit, which
  // the 6 seconds must outlast.
  const Case cases[] = {
      {nullptr, "Cant find window UISystem/Windows/TransitionScreenUIWindow", 1.0f},
      {Without("Animator"), "TransitionScreenUIWindow did not report shown in time", 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Done before Open, so the world finds the damaged template from the start.
    Damage("TransitionScreenUIWindow", c.damage);
    Open();
    core::levels::LoadLevelCommand().Execute();
    Seconds(c.seconds);
    EXPECT_TRUE(Logged(c.error));
    // Logged by the level loading itself, which shows that the reload went on past the cover.
    EXPECT_TRUE(Logged("There is no suitable level to load!"));
    EXPECT_TRUE(Provider().ShowWindowSafe<GamePlayUIWindow>(false));
    Close();
    // Otherwise the second round would find the level message logged by the first.
    errors.clear();
  }
}

TEST_F(BadTemplateTest, AMissingReferenceIsNamedOnceWithItsField) {
  Damage("GameOverUIWindow", Without("GameOverUIWindow", "_rewardAmount"));
  Open();
  // Shown twice, yet one error is expected in all: the second show must not report the missing
  // field again.
  for (int i = 0; i < 2; ++i) {
    Provider().ShowWindowSafe<GameOverUIWindow>(
        std::make_shared<GameOverUIWindow::WindowParameters>());
    Seconds(kWindowSeconds);
  }
  // Ends the test on a wrong count, as errors[0] is read below.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("GameOverUIWindow"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("_rewardAmount is not set"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace tarnwell::ui::windows
