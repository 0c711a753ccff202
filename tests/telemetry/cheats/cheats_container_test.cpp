/*
 * Runs the debug panel's cheat options against a small ECS scene with a borrowed world, event bus
 * and config. Setters act on the player's components, and their change notifications arrive some
 * frames later, so tests call them inside a frame and then tick on. Win and Lose are checked
 * through the game-over event and the player's health. The final test wipes the saved data and
 * plays through a second start to show that nothing of the first survives.
 */
#include "telemetry/cheats/cheats_container.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/progress.h"
#include "core/config/game_config.h"
#include "core/data/player_data_provider.h"
#include "core/event_bus/bus_events.h"
#include "engine/scene/application.h"
#include "engine/scene/settings_store.h"
#include "engine/sdk/debug_panel.h"
#include "engine/tasks/world_tasks.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/size_components.h"
#include "presentation/tutorial/tutorials_data.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_player_data.h"
#include "telemetry/game_analytics/analytics_start.h"
#include "telemetry/game_analytics/analytics_tracker.h"
#include "tests/gameplay/ecs_scene_fixture.h"
#include "tests/telemetry/analytics/analytics_test_support.h"

namespace tarnwell::cheats {
namespace {

namespace ce = core::ecs;
using ce::events::GameOverEvent;
using ce::vulkrag::ChangeSizeLevelComp;
using ce::vulkrag::SizeDataComp;
using core::ServiceLocator;
using core::data::PlayerDataProvider;

// Wraps an object in a shared pointer that does not own it: the deleter does nothing. The fixture
// keeps ownership, so the object must outlive every registration of it.
template <class T>
std::shared_ptr<T> Borrowed(T& object) {
  return std::shared_ptr<T>(&object, [](T*) {});
}

class CheatsContainerTest : public testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    // Three levels with thresholds 0, 100 and 250, at indexes 0 to 2, which the cheats show as
    // sizes 1 to 3.
    for (int required : {0, 100, 250}) {
      core::configs::SizeData level;
      level.RequiredScore = required;
      config_.PlayerConfig.SizeData.push_back(level);
    }
    // The locator is shared by the whole process, so entries left by an earlier test are dropped
    // before this one's are registered.
    ServiceLocator::Clear();
    ServiceLocator::Reg(Borrowed(ecs_));
    ServiceLocator::Reg(Borrowed(bus_));
    ServiceLocator::Reg(Borrowed(config_));
    cheats_ = std::make_shared<CheatsContainer>(&scene_);
    cheats_->Initialize();
    // Listens on both notification channels and writes them into one list with a prefix, so a test
    // sees the order between channels as well as between names.
    cheats_->PropertyChanged.AddListener(
        [this](engine::sdk::DebugOptionContainer& sender, const std::string& name) {
          EXPECT_EQ(&sender, cheats_.get());
          told_.push_back("panel " + name);
        });
    cheats_->AddPropertyChangedListener(
        [this](CheatsContainer&, const std::string& name) { told_.push_back("standard " + name); });
  }
  void TearDown() override {
    // The borrowed pointers must leave the locator before the base fixture takes its scene down,
    // or they would point at objects that are gone.
    ServiceLocator::Clear();
    EcsSceneFixture::TearDown();
  }
  int Monster(float score = 0) {
    const int e = ecs_.NewEntity();
    Add<ce::player::PlayerComp>(e);
    Add<SizeDataComp>(e).Score = score;
    Add<ce::health::HealthComp>(e) = {100, 70};
    return e;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene_.Tick(1.0 / 60.0);
  }
  // As the panel calls it: inside a frame.
  void InFrame(const std::function<void()>& call) {
    // The registration lasts only for this function, so the call is made in the single tick below
    // and not again in later frames.
    auto hook = scene_.Loop().Add(engine::scene::Phase::Update, "test", call);
    Frames(1);
  }

  // Held for the life of the fixture, so that ticking the scene also runs the scheduler on which
  // delayed work waits.
  engine::scene::PhaseRegistration tasks_ = engine::tasks::AttachScheduler(scene_);
  core::configs::GameConfig config_;
  std::shared_ptr<CheatsContainer> cheats_;
  std::vector<std::string> told_;
};

TEST_F(CheatsContainerTest, SizePicksAClampedLevelAndTellsScoreThenSizeTwoFramesLater) {
  struct Case {
    int value;
    int index;
  };
  // Sizes count from one and indexes from zero: 2 gives index 1 and 3 gives index 2. Values
  // outside the table are clamped, so 0 and -7 give the first level and 50 the last.
  for (const Case c : {Case{0, 0}, Case{-7, 0}, Case{3, 2}, Case{2, 1}, Case{50, 2}}) {
    const int monster = Monster();
    told_.clear();
    InFrame([&] { cheats_->SetSize(c.value); });
    const auto& request = Get<ChangeSizeLevelComp>(monster);
    EXPECT_EQ(request.LevelIndex, c.index) << c.value;
    EXPECT_TRUE(request.Animate);
    EXPECT_FALSE(request.isUpgrade);
    // The score jumps to the threshold of the chosen level, so size 2 sets 100 and size 3 sets
    // 250.
    EXPECT_EQ(Get<SizeDataComp>(monster).Score,
              config_.PlayerConfig.SizeData[c.index].RequiredScore);
    // The tick inside InFrame made the change. One frame later nothing has been told yet, and the
    // frame after that brings all four messages at once.
    Frames(1);
    EXPECT_TRUE(told_.empty()) << c.value;
    Frames(1);
    EXPECT_EQ(told_, (std::vector<std::string>{"panel Score", "standard Score", "panel Size",
                                               "standard Size"}))
        << c.value;
    // Removes this case's player, so the next case has only its own.
    ecs_.DelEntity(monster);
  }
}

TEST_F(CheatsContainerTest, AnEmptySizeTableIsNamedAndOnlyTheNotificationsGoOut) {
  config_.PlayerConfig.SizeData.clear();
  const int monster = Monster(40);
  // With no levels to choose from, the player is left alone and the score stays 40. Score and Size
  // are still announced on both channels, which makes the four messages expected below.
  InFrame([&] { cheats_->SetSize(2); });
  EXPECT_FALSE(Has<ChangeSizeLevelComp>(monster));
  EXPECT_EQ(Get<SizeDataComp>(monster).Score, 40);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("PlayerConfig.SizeData"), std::string::npos);
  Frames(2);
  EXPECT_EQ(told_.size(), 4u);
}

TEST_F(CheatsContainerTest, ReadsTruncateAndWithoutAPlayerGiveZero) {
  EXPECT_EQ(cheats_->Size(), 0);
  EXPECT_EQ(cheats_->Score(), 0);
  // Without a player the setters change nothing and log no error. SetScore announces one name and
  // SetSize two, each on two channels, hence six messages.
  InFrame([&] {
    cheats_->SetScore(10);
    cheats_->SetSize(2);
  });
  EXPECT_TRUE(errors_.empty());
  Frames(2);
  EXPECT_EQ(told_.size(), 6u) << "writes without a player only notify";
  const int monster = Monster(12.7f);
  // Level index 1 reads back as size 2, so a size of 0 can only mean that there is no player.
  // Fractions are cut, not rounded: 12.7 reads as 12 and 3.9 as 3.
  Get<SizeDataComp>(monster).LevelIndex = 1;
  Get<SizeDataComp>(monster).ScoreOnStage = 3.9f;
  EXPECT_EQ(cheats_->Score(), 12);
  EXPECT_EQ(cheats_->ScoreOnStage(), 3);
  EXPECT_EQ(cheats_->Size(), 2);
  cheats_->SetScoreOnStage(8);
  EXPECT_EQ(Get<SizeDataComp>(monster).ScoreOnStage, 8);
}

TEST_F(CheatsContainerTest, TheOptionsJoinThePanelAndWinAndLoseHideIt) {
  // The panel has to exist before the container that joins it is initialised. The fixture's own
  // container was initialised in SetUp, when there was no panel.
  engine::sdk::DebugPanel panel(scene_);
  auto joined = std::make_shared<CheatsContainer>(&scene_);
  joined->Initialize();
  EXPECT_EQ(panel.ShownOptionCount(), 7);
  EXPECT_EQ(panel.CategoryCount(), 3);
  const int monster = Monster();
  // A live loss turns into a win with its reward.
  bus_.NewEventSingleton<GameOverEvent>() = [] {
    GameOverEvent e;
    e.Reward = 30;
    return e;
  }();
  panel.Show();
  // The live event is changed in place: IsWin turns true and the reward of 30 is kept.
  joined->Win();
  EXPECT_TRUE(bus_.GetEventBodySingleton<GameOverEvent>().IsWin);
  EXPECT_EQ(bus_.GetEventBodySingleton<GameOverEvent>().Reward, 30);
  EXPECT_FALSE(panel.IsShown());
  panel.Show();
  // Losing works through the player's health, which drops to 0, and not through the event.
  joined->Lose();
  EXPECT_EQ(Get<ce::health::HealthComp>(monster).Health, 0);
  EXPECT_FALSE(panel.IsShown());
  // Without a panel, or with no live event, the options still work.
  bus_.DestroyEventSingleton<GameOverEvent>();
  CheatsContainer alone;
  alone.Initialize();
  // With the event destroyed, Win has to create one, so the reward is 0 and not the earlier 30.
  alone.Win();
  EXPECT_TRUE(bus_.GetEventBodySingleton<GameOverEvent>().IsWin);
  EXPECT_EQ(bus_.GetEventBodySingleton<GameOverEvent>().Reward, 0);
}

TEST_F(CheatsContainerTest, ResetTutorForgetsOnlyTheFirstTutorial) {
  analytics_test::TempStore store("cheats_tutor");
  // The provider is global. It is placed over this test's own store and removed at the end, so no
  // later test meets a provider whose store is gone.
  PlayerDataProvider::SetInstance(
      std::make_unique<PlayerDataProvider>(*store, "1.0.0", PlayerDataProvider::GameRecordTypes()));
  auto& tutorials = PlayerDataProvider::Instance().GetPlayerDataByType<tutorial::TutorialsData>();
  tutorials.AddTutorialToCompleted("FirstTutorial");
  tutorials.AddTutorialToCompleted("Upgrades");
  cheats_->ResetTutor();
  EXPECT_EQ(tutorials.Completed(), std::vector<std::string>{"Upgrades"});
  PlayerDataProvider::SetInstance(nullptr);
}

// The onboarding funnel's event and its first step.
quillast::analytics::EventsContainer InstallTable() {
  quillast::analytics::EventsContainer table;
  table.eventProfiles.push_back(analytics_test::Profile(
      "Funnel", {"funnel_id", "step_id", "index"}, {}, quillast::analytics::EventType::Funnel));
  table.usedEvents.push_back({"Funnel"});
  const std::vector<std::string> steps{"00_01_install"}, indexes{"1"};
  table.funnelProfiles.emplace_back("initial_onboarding", &steps, &indexes);
  return table;
}

// The steps the first start sends, over the data directory as it stands.
std::vector<std::string> FirstStartSteps(const quillast::analytics::EventsContainer& table) {
  auto& data = PlayerDataProvider::Instance().GetPlayerDataByType<analytics::AnalyticsPlayerData>();
  // Each call makes a new service and back-end, so the saved data alone can tell a first start
  // from a later one.
  quillast::analytics::AnalyticsService service(&table, nullptr,
                                                engine::scene::SettingsStore::Main());
  auto backend = std::make_shared<analytics_test::RecordingBackend>();
  service.RegisterAnalyticsProvider(backend);
  quillast::base::Progress progress;
  auto init = service.Initialize(progress);
  EXPECT_EQ(analytics_test::FailureOf(init), "");
  analytics::SendInstallStep(service, data);
  std::vector<std::string> steps;
  for (const auto& event : backend->events) {
    // Events without a step id are passed over, so the result holds funnel steps only.
    if (const auto* step = event->Parameters().Find("step_id")) {
      steps.push_back(std::get<std::string>(*step));
    }
  }
  return steps;
}

// Wiping the save quits, and nothing the rest of the run writes (the tracker's quit hook, a
// record, the closing save) reaches the file: the next start is a fresh install.
TEST_F(CheatsContainerTest, ClearSavedDataLeavesAFreshInstallBehind) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes that run side by side apart, and the removal
  // below clears what an earlier run may have left.
  const fs::path dir =
      fs::temp_directory_path() / ("tarnwell_cheats_clear_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const quillast::analytics::EventsContainer table = InstallTable();
  // Stands in for a new process: the main store is opened on the directory again and the old
  // provider is dropped, so records are not carried over in memory.
  auto start = [&] {
    engine::scene::SettingsStore::OpenMain(dir);
    PlayerDataProvider::SetInstance(nullptr);
  };
  start();
  // The first call sends the install step. The second runs over the same data and sends none,
  // which shows that the step is remembered.
  EXPECT_EQ(FirstStartSteps(table), std::vector<std::string>{"00_01_install"});
  EXPECT_TRUE(FirstStartSteps(table).empty()) << "installed";
  // Puts the first start on disk, so the wipe has a file with values to empty.
  engine::scene::SettingsStore::Main().Save();
  analytics::AnalyticsTracker tracker;
  // The tracker is set up before the wipe, so its quit hook is in place when quitting is asked for
  // below.
  tracker.Initialize();

  cheats_->ClearSavedData();
  EXPECT_TRUE(engine::scene::Application::IsQuitRequested());
  // A separate store reads the file itself, so this proves that the disk was emptied and not just
  // the values in memory.
  EXPECT_TRUE(engine::scene::SettingsStore(dir / "settings.json").Values().empty());
  auto& data = PlayerDataProvider::Instance().GetPlayerDataByType<analytics::AnalyticsPlayerData>();
  // From here to CloseMain the run goes on writing as a quitting game would: a changed record, the
  // quit hooks and a last save. If any of it reached the file, the next start would find values.
  data.SetLevelId(4);
  engine::scene::Application::AskWantsToQuit();
  engine::scene::SettingsStore::Main().Save();
  engine::scene::SettingsStore::CloseMain();

  start();
  EXPECT_TRUE(engine::scene::SettingsStore::Main().Values().empty());
  // The install step goes out again, so the game cannot tell this start from the very first one.
  EXPECT_EQ(FirstStartSteps(table), std::vector<std::string>{"00_01_install"});
  engine::scene::SettingsStore::CloseMain();
  PlayerDataProvider::SetInstance(nullptr);
  fs::remove_all(dir);
  // The text after the check is evaluated only on failure, so front() is not called while the list
  // is empty.
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
}  // namespace tarnwell::cheats
