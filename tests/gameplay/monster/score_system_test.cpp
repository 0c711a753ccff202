/*
 * Runs the score system on small hand-built worlds and checks what a pass leaves behind: the score
 * on the owner, the money in the inventory and the number of requests still pending. A test puts a
 * request on a scored entity, or on a separate damage event that points at one, runs the systems
 * and reads the results through the fixture. Score and money add up over runs in the same test, so
 * later expectations are running totals. The win check at the end stands apart from the fixture
 * and builds its own world and event bus.
 */
#include "gameplay/monster/score_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "../items/items_fixture.h"
#include "core/config/game_config.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "gameplay/items/items_service.h"
#include "gameplay/monster/game_win_check_system.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_tracker.h"
#include "voxels/engine/fracture/voxels_fracture_object.h"

namespace {

using namespace tarnwell::core::ecs;
using destruction::AbstractVoxelsDamageEventComp;
using tarnwell::core::items::ItemType;
using vulkrag::AddScoreComp;
using vulkrag::ProcessScoreComp;
using vulkrag::ScoreComp;

// The score system over a fresh inventory, with an analytics service that knows no funnel, so
// every report of the collected-voxels step fails.
class ScoreSystemTest : public tarnwell::testing::PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    scene_.Scenes().CreateScene("Level");
    tarnwell::core::ServiceLocator::Reg(std::make_shared<tarnwell::analytics::AnalyticsTracker>());
    items_ = std::make_unique<tarnwell::core::items::ItemsService>(
        std::vector<tarnwell::core::items::ItemDef>{});
    items_->Initialize();
    // Half a unit of money per point, so an odd score leaves a fraction that the tests can follow.
    config_.PlayerConfig.ScoreToMoneyMultiplier = 0.5f;
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<vulkrag::ScoreSystem>().Inject(items_.get(), &config_, &analytics_);
    systems_->Init();
    owner_ = ecs_.NewEntity();
  }
  void TearDown() override {
    // The systems go first, while the world and the services they were given still exist.
    systems_->Destroy();
    PlayerDataFixture::TearDown();
  }
  // A building of `score` with `initial` voxels of which `standing` are left.
  int Building(int score, int initial, int standing) {
    const int entity = ecs_.NewEntity();
    ecs_.GetPool<ScoreComp>().Add(entity).Score = score;
    auto go = engine::scene::GameObject::Create(scene_, "Building");
    auto fracture = go->AddComponent<quillast::voxel_engine::destructions::VoxelsFractureObject>();
    fracture->SetInitialVoxelsCount(initial);
    fracture->SetVoxelsCount(standing);
    ecs_.GetPool<destruction::FractureComp>().Add(entity).FractureObject = fracture;
    return entity;
  }
  // The request sits on the event, and the damaged object is known to it only as a packed entity,
  // so the object may be gone by the time the system runs.
  void DamageEvent(int damaged, int destroyed, int total) {
    const int event = ecs_.NewEntity();
    ecs_.GetPool<AbstractVoxelsDamageEventComp>().Add(event) = {destroyed, 0, total,
                                                                ecs_.PackEntity(damaged)};
    Request(event);
  }
  void Request(int entity) {
    ecs_.GetPool<ProcessScoreComp>().Add(entity).ScoreOwner = ecs_.PackEntity(owner_);
  }
  // An owner without the component reads as zero, the same as an award of zero.
  float Awarded() {
    auto& pool = ecs_.GetPool<AddScoreComp>();
    return pool.Has(owner_) ? pool.Get(owner_).Score : 0.0f;
  }
  int Money() const { return items_->GetAmount(ItemType::Money); }

  engine::scene::World scene_;
  engine::ecs::EcsWorld ecs_;
  tarnwell::core::configs::GameConfig config_;
  quillast::analytics::AnalyticsService analytics_{nullptr};
  std::unique_ptr<tarnwell::core::items::ItemsService> items_;
  // Declared after the world, the configuration and the services it points to, so it is destroyed
  // before them.
  std::unique_ptr<engine::ecs::EcsSystems> systems_;
  int owner_ = -1;
};

// Damage pays its share of the score, 100 x 250 / 1000 = 25, and the swallow pays for what still
// stands, 100 x 750 / 1000 = 75. Money is truncated per award: 12.5 becomes 12 and 37.5 becomes
// 37, so the total is 49 and not 50.
TEST_F(ScoreSystemTest, DamageThenSwallowAddUpToTheFullScoreAndPayTruncatedMoney) {
  const int building = Building(100, 1000, 750);
  DamageEvent(building, 250, 1000);
  systems_->Run();
  EXPECT_FLOAT_EQ(Awarded(), 25.0f);
  EXPECT_EQ(Money(), 12);  // 12.5 truncated

  // This request is on the building itself, with no damage event, so the 750 standing voxels are
  // what counts.
  Request(building);
  systems_->Run();
  EXPECT_FLOAT_EQ(Awarded(), 100.0f);
  EXPECT_EQ(Money(), 12 + 37);
  EXPECT_EQ(ecs_.Filter<engine::ecs::Inc<ProcessScoreComp>>().GetEntitiesCount(), 0);
}

TEST_F(ScoreSystemTest, RequestsThatAwardNothingAreStillRemoved) {
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  // The cases are closures because their requests pack owner_, which the loop replaces before each
  // one. The last building has an initial count of zero, where a share of the voxels cannot be
  // computed by division.
  const std::vector<Case> cases = {
      {"debris without score", [this] { Request(ecs_.NewEntity()); }},
      {"damaged object gone",
       [this] {
         const int gone = Building(100, 10, 10);
         // Deleted before the event is made, so the event refers to an entity that is already
         // dead.
         ecs_.DelEntity(gone);
         DamageEvent(gone, 5, 10);
       }},
      {"dead owner",
       [this] {
         const int prop = ecs_.NewEntity();
         ecs_.GetPool<ScoreComp>().Add(prop).Score = 40;
         Request(prop);
         // Deleted after the request has packed it, so the request outlives the owner it should
         // pay.
         ecs_.DelEntity(owner_);
       }},
      {"zero voxels in the object", [this] { Request(Building(100, 0, 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner_ = ecs_.NewEntity();
    c.make();
    systems_->Run();
    EXPECT_FLOAT_EQ(Awarded(), 0.0f);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(ecs_.Filter<engine::ecs::Inc<ProcessScoreComp>>().GetEntitiesCount(), 0);
  }
}

// A failing analytics report is logged once; every award is still made and paid.
TEST_F(ScoreSystemTest, AnalyticsFailureIsLoggedOnceAndTheAwardIsPaid) {
  // Props without a fracture object are worth their whole score. The three requests are served in
  // one run, so a report logged per award would show up as three errors.
  for (int score : {30, 2, 1}) {
    const int prop = ecs_.NewEntity();
    ecs_.GetPool<ScoreComp>().Add(prop).Score = score;
    Request(prop);
  }
  systems_->Run();
  EXPECT_FLOAT_EQ(Awarded(), 33.0f);
  EXPECT_EQ(Money(), 15 + 1 + 0);  // a score of 1 pays nothing at 0.5
  int reports = 0;
  // Each comparison adds 1 for a message that contains the phrase and 0 otherwise.
  for (const auto& e : errors_) reports += e.find("collected-voxels step") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

// The comparison is strict: a score of exactly 10000 does not win and 10000.5 does. Each round has
// a new world and bus, so an event cannot carry over from one to the other.
TEST(GameWinCheckSystem, WinsOnlyAboveTheThreshold) {
  for (const auto& [score, win] :
       std::vector<std::pair<float, bool>>{{10000.0f, false}, {10000.5f, true}}) {
    engine::ecs::EcsWorld ecs;
    tarnwell::core::EventBus bus;
    engine::ecs::EcsSystems systems(ecs);
    systems.Add<vulkrag::GameWinCheckSystem>().Inject(&bus);
    systems.Init();
    const int player = ecs.NewEntity();
    ecs.GetPool<player::PlayerComp>().Add(player);
    ecs.GetPool<vulkrag::SizeDataComp>().Add(player).Score = score;
    systems.Run();
    EXPECT_EQ(bus.HasEventSingleton<events::GameOverEvent>(), win) << score;
    // The event body is read only where the event is expected to exist.
    if (win) {
      EXPECT_TRUE(bus.GetEventBodySingleton<events::GameOverEvent>().IsWin);
    }
    systems.Destroy();
  }
}

}  // namespace
