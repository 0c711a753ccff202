/*
 * Drives the tutorial controller with a small config of four tutorials, real saved player data and
 * the real restrictions service. A check looks for a tutorial that is due, and the controller
 * plays it if its placement fits. Finishing one records it as completed and can unlock another.
 * The tests follow the playing tutorial, the queue and the saved state, and the last one reaches
 * the controller through an ECS system.
 */
#include "presentation/tutorial/tutorial_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/levels_config.h"
#include "core/data/player_data_provider.h"
#include "core/data/player_save_data.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/serial/config_asset.h"
#include "gameplay/items/restrictions_processor.h"
#include "gameplay/monster/player_service.h"
#include "presentation/tutorial/tutorial_completed_restriction.h"
#include "presentation/tutorial/tutorial_system.h"
#include "presentation/tutorial/tutorials_data.h"
#include "tests/gameplay/items/items_fixture.h"

namespace {

using namespace tarnwell::tutorial;
using tarnwell::core::ServiceLocator;
using tarnwell::core::restrictions::RestrictionsProcessor;
using P = TutorialPlacement;

// A: completed; B: its restriction fails (level range above the player's); C: the one due.
constexpr const char* kConfig = R"({"Defs": [
    {"Id": "A"},
    {"Id": "B", "Restrictions": [{"$type": "PlayerLevelRangeRestriction", "minLevel": 5}]},
    {"Id": "C", "AllowedPlacements": %s},
    {"Id": "D", "Restrictions": [{"$type": "TutorialCompletedRestriction", "TutorialId": "C"}]}]})";

class TutorialControllerTest : public tarnwell::testing::PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    auto player = std::make_shared<tarnwell::player::PlayerService>();
    player->PlayerSaveData =
        &tarnwell::core::data::PlayerDataProvider::Instance()
             .GetPlayerDataByType<tarnwell::core::player_data::PlayerSaveData>();
    ServiceLocator::Reg(std::move(player));
    ServiceLocator::Reg(std::make_shared<RestrictionsProcessor>());
  }
  // Takes the placement list as raw JSON text and puts it in tutorial C's entry. The filled-in
  // config has to fit the buffer, since snprintf cuts off what does not and would leave broken
  // JSON. A is marked completed before the controller exists, and the controller is registered
  // before the services are initialised.
  TutorialController& Make(const std::string& placements) {
    char text[1024];
    std::snprintf(text, sizeof text, kConfig, placements.c_str());
    config_ = engine::serial::ParseConfigAsset<TutorialConfig>(text, "TutorialConfig.json");
    Data().AddTutorialToCompleted("A");
    auto controller = std::make_shared<TutorialController>(config_);
    // The locator keeps the controller alive, so this pointer is good until the services are
    // cleared or another controller replaces it.
    controller_ = controller.get();
    ServiceLocator::Reg(controller);
    ServiceLocator::InitializeServices();
    return *controller_;
  }
  static TutorialsData& Data() {
    return tarnwell::core::data::PlayerDataProvider::Instance()
        .GetPlayerDataByType<TutorialsData>();
  }
  // Turns the absence of a playing tutorial into "none", so one comparison covers both states.
  std::string Playing() const {
    return controller_->PlayingTutorial ? controller_->PlayingTutorial->Def->Id : "none";
  }

  TutorialConfig config_;
  TutorialController* controller_ = nullptr;
};

TEST_F(TutorialControllerTest, PicksTheFirstDueTutorialAndPlaysItWhereAllowed) {
  struct Case {
    const char* placements;
    P at;
    const char* playing;
    std::size_t queued;
  };
  // C with no placement list, with QuestStart, and with only QuestComplete (dropped at QuestStart).
  for (const Case& c :
       {Case{"[]", P::QuestStart, "C", 0}, Case{"[\"QuestStart\"]", P::QuestStart, "C", 0},
        Case{"[\"QuestComplete\"]", P::QuestStart, "none", 0},
        Case{"[\"QuestComplete\"]", P::All, "C", 0}}) {
    // Each case starts over with fresh services, since a tutorial still playing from the last one
    // would change the result.
    ServiceLocator::Clear();
    SetUp();
    auto& controller = Make(c.placements);
    // A is completed and B's restriction fails, so C is the first one due. If C allows only
    // QuestComplete, a check at QuestStart drops it without leaving it queued, while a check at
    // All lets it play.
    controller.CheckTutorialStart(c.at);
    EXPECT_EQ(Playing(), c.playing) << c.placements;
    EXPECT_EQ(controller.QueueSize(), c.queued) << c.placements;
  }
  // The dropped C is found again at its own placement.
  controller_->CheckTutorialStart(P::QuestComplete);
  EXPECT_EQ(Playing(), "C");
}

TEST_F(TutorialControllerTest, ADroppedTutorialComesBackAtItsPlacement) {
  auto& controller = Make("[\"QuestComplete\"]");
  controller.CheckTutorialStart(P::QuestStart);
  EXPECT_EQ(Playing(), "none");
  // The tutorial was dropped, not parked, so only a new check can bring it back.
  EXPECT_FALSE(controller.IsInQueue("C"));
  controller.CheckTutorialStart(P::QuestComplete);
  EXPECT_EQ(Playing(), "C");
  // The tutorial being played is also written to the player's data.
  EXPECT_EQ(Data().Data().ActiveTutorial, "C");
}

TEST_F(TutorialControllerTest, StartingIgnoresUnknownIdsAndNeverQueuesTwice) {
  auto& controller = Make("[\"QuestComplete\"]");
  controller.StartTutorial("Nope", P::All);
  EXPECT_EQ(controller.QueueSize(), 0u);
  controller.StartTutorial("C", P::QuestComplete);
  ASSERT_EQ(Playing(), "C");
  // A is already completed, but an explicit start queues it all the same.
  controller.StartTutorial("A", P::QuestStart);  // waits: one plays
  controller.StartTutorial("A", P::QuestStart);
  EXPECT_EQ(controller.QueueSize(), 1u);
  EXPECT_TRUE(controller.IsInQueue("A"));
}

TEST_F(TutorialControllerTest, FinishingRecordsCompletionAndUnlocksTheTutorialsGatedOnIt) {
  auto& controller = Make("[]");
  controller.FinishTutorial();  // nothing plays: nothing changes
  EXPECT_FALSE(controller.IsCompleted("C"));
  controller.CheckTutorialStart(P::All);
  ASSERT_EQ(Playing(), "C");
  controller.CheckTutorialStart(P::All);  // skips the playing C; D is gated on C
  EXPECT_EQ(controller.QueueSize(), 0u);
  controller.FinishTutorial();
  EXPECT_TRUE(controller.IsCompleted("C"));
  // Finishing C moves on to D by itself, with no further check from the test.
  EXPECT_EQ(Playing(), "D");  // through the real restrictions service
  // Stops D without completing it, so the saved data still names it as active below.
  controller.DisposeTutorialsQueue();
  EXPECT_EQ(Playing(), "none");
  ReopenFromDisk();
  // The data is fetched again after the reload, so this reads what was saved and not an old object
  // in memory.
  EXPECT_TRUE(Data().IsCompleted("C"));
  EXPECT_EQ(Data().Data().ActiveTutorial, "D");
}

TEST_F(TutorialControllerTest, TheSystemChecksOnceAtInitAndServesRequests) {
  auto& controller = Make("[\"QuestComplete\"]");
  engine::ecs::EcsWorld world;
  engine::ecs::EcsSystems systems(world);
  systems.Add(std::make_unique<tarnwell::core::ecs::tutorial::TutorialSystem>());
  // The system receives the controller by injection, which has to happen before Init.
  systems.Inject(&controller);
  systems.Init();
  systems.Run();  // the check at All plays C
  EXPECT_EQ(Playing(), "C");
  // Stops C, so that only the request below can account for it playing again.
  controller.DisposeTutorialsQueue();
  const int e = world.NewEntity();
  // A request is a component on an entity of its own, naming the tutorial and the placement.
  world.GetPool<tarnwell::core::ecs::tutorial::RunTutorialComp>().Add(e) = {"C", P::QuestComplete};
  systems.Run();
  EXPECT_EQ(Playing(), "C");
  // Serving the request also removes its entity; otherwise it would be served again on the next
  // run.
  EXPECT_EQ(world.GetEntitiesCount(), 0);
}

}  // namespace
