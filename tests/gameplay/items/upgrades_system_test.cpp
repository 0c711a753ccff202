/*
 * Runs UpgradesSystem in a small ECS world and checks how saved upgrade levels turn into a
 * player's health, size and speed. The levels come from the save data and the values from the
 * upgrade tables in the config. They are applied once to a new player without an event, and again
 * when an entity with UseUpgradesRequest appears, which also raises PlayerUpgradeEvent on the bus.
 * Tests prepare config and save, call Start, add a player and step the system with Run. No size
 * system runs here, so tests remove pending size changes themselves.
 */
#include "gameplay/items/upgrades_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/game_config.h"
#include "core/data/player_save_data.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/world.h"
#include "gameplay/monster/player_service.h"
#include "items_fixture.h"

namespace {

using namespace tarnwell::core::ecs;
using tarnwell::core::EventBus;
using tarnwell::core::configs::GameConfig;
using tarnwell::core::configs::UpgradeType;
using tarnwell::core::ecs::events::PlayerUpgradeEvent;
using tarnwell::core::player_data::PlayerSaveData;

class UpgradesSystemTest : public tarnwell::testing::PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    // This scene world is needed only to read the config from the assets; config_ lives on after
    // it is gone.
    engine::scene::World assets(engine::scene::WorldOptions{TARNWELL_ASSETS_DIR, 0});
    config_ = tarnwell::core::configs::LoadGameConfig(assets.GetResources());
    player_.PlayerSaveData =
        &tarnwell::core::data::PlayerDataProvider::Instance().GetPlayerDataByType<PlayerSaveData>();
    // Some tests expect an exact number of errors, so messages logged during the setup above must
    // not count.
    errors_.clear();
  }
  // Kept apart from SetUp so that a test can replace tables or saved levels before the system is
  // initialised.
  void Start() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(world_);
    systems_->Add<upgrades::UpgradesSystem>().Inject(&config_, &player_, &bus_);
    systems_->Init();
  }
  // Changes the levels in memory only and writes nothing to the store. All three arguments are
  // plain ints in the order health, size, speed, so a swapped pair would still compile.
  void Saved(int health, int size, int speed) {
    auto& data = player_.PlayerSaveData->Data();
    data.upgradeHealth = health;
    data.upgradeSize = size;
    data.upgradeSpeed = speed;
  }
  int NewPlayer(float health = 50, float maxHealth = 50) {
    const int entity = world_.NewEntity();
    world_.GetPool<player::PlayerComp>().Add(entity);
    // The component takes the maximum first and the current health second, the reverse of this
    // function's parameters.
    world_.GetPool<health::HealthComp>().Add(entity) = {maxHealth, health};
    world_.GetPool<vulkrag::SizeDataComp>().Add(entity);
    return entity;
  }
  // A request is an entity of its own, not a component on the player, so several can exist in one
  // frame and tests can check that each is removed.
  int Request() {
    const int entity = world_.NewEntity();
    world_.GetPool<upgrades::UseUpgradesRequest>().Add(entity);
    return entity;
  }
  // What the size system does with the request before the next frame.
  void ServeSizeRequests() { world_.GetPool<vulkrag::ChangeSizeLevelComp>().DelAll(); }
  template <class T>
  T& Get(int entity) {
    return world_.GetPool<T>().Get(entity);
  }
  template <class T>
  bool Has(int entity) {
    return world_.GetPool<T>().Has(entity);
  }

  GameConfig config_;
  tarnwell::player::PlayerService player_;
  engine::ecs::EcsWorld world_;
  EventBus bus_;
  // Declared after the config, service, world and bus it works with, so it is destroyed before
  // them.
  std::unique_ptr<engine::ecs::EcsSystems> systems_;
};

TEST_F(UpgradesSystemTest, ANewPlayerGetsTheSavedLevelsOnceWithoutTheEvent) {
  Saved(2, 1, 0);
  Start();
  const int player = NewPlayer();
  systems_->Run();
  EXPECT_FLOAT_EQ(Get<health::HealthComp>(player).MaxHealth, 170);
  EXPECT_FLOAT_EQ(Get<health::HealthComp>(player).Health, 170);
  EXPECT_EQ(Get<vulkrag::ForcedSizeLevel>(player).Level, 1);
  EXPECT_EQ(Get<vulkrag::SizeDataComp>(player).LevelIndex, 1);
  // The score moves up to the threshold of the granted level, so score and level index agree.
  EXPECT_FLOAT_EQ(Get<vulkrag::SizeDataComp>(player).Score,
                  static_cast<float>(config_.PlayerConfig.SizeData[1].RequiredScore));
  const auto& change = Get<vulkrag::ChangeSizeLevelComp>(player);
  EXPECT_EQ(change.LevelIndex, 1);
  EXPECT_FALSE(change.Animate);
  EXPECT_TRUE(change.isUpgrade);
  EXPECT_FLOAT_EQ(Get<vulkrag::ForcedMinSpeed>(player).SpeedMultiplier, 1.0f);
  EXPECT_TRUE(Has<upgrades::UpgradeUsedComp>(player));
  EXPECT_FALSE(bus_.HasEventSingleton<PlayerUpgradeEvent>());

  // Applied once: a later frame leaves a lowered health alone.
  ServeSizeRequests();
  // Applying the levels a second time would bring this back to 170.
  Get<health::HealthComp>(player).Health = 10;
  systems_->Run();
  EXPECT_FLOAT_EQ(Get<health::HealthComp>(player).Health, 10);
  EXPECT_FALSE(Has<vulkrag::ChangeSizeLevelComp>(player));
}

TEST_F(UpgradesSystemTest, TwoPurchasesInOneFrameApplyOnceAndRaiseOneEvent) {
  Start();
  const int player = NewPlayer();
  systems_->Run();
  // The change left by the first run has to go. While one is pending, the system removes requests
  // without applying them.
  ServeSizeRequests();
  Saved(1, 2, 1);  // both purchases are saved before the requests are seen
  const int first = Request();
  const int second = Request();
  systems_->Run();
  EXPECT_FALSE(world_.IsEntityAlive(first));
  EXPECT_FALSE(world_.IsEntityAlive(second));
  // Saved levels are totals, not steps, so two requests still lead to size level 2 and not beyond
  // it.
  EXPECT_EQ(Get<vulkrag::ChangeSizeLevelComp>(player).LevelIndex, 2);
  EXPECT_FLOAT_EQ(Get<vulkrag::SizeDataComp>(player).Score,
                  static_cast<float>(config_.PlayerConfig.SizeData[2].RequiredScore));
  EXPECT_FLOAT_EQ(Get<vulkrag::ForcedMinSpeed>(player).SpeedMultiplier, 1.1f);
  EXPECT_TRUE(bus_.HasEventSingleton<PlayerUpgradeEvent>());

  // The event lives until this system's next run, which destroys it.
  ServeSizeRequests();
  EXPECT_TRUE(bus_.HasEventSingleton<PlayerUpgradeEvent>());
  systems_->Run();
  EXPECT_FALSE(bus_.HasEventSingleton<PlayerUpgradeEvent>());
}

// A request is removed in the run that sees it, even when nothing can be applied. It does not wait
// for a player to appear, and no event is raised for it.
TEST_F(UpgradesSystemTest, ARequestIsConsumedWithoutAPlayerOrWithAPendingSizeChange) {
  Start();
  const int lonely = Request();
  systems_->Run();
  EXPECT_FALSE(world_.IsEntityAlive(lonely));
  EXPECT_FALSE(bus_.HasEventSingleton<PlayerUpgradeEvent>());

  const int player = NewPlayer();
  // A pending size change holds back this new player's first application as well: the pending
  // level 5 is not overwritten and UpgradeUsedComp stays absent.
  world_.GetPool<vulkrag::ChangeSizeLevelComp>().Add(player).LevelIndex = 5;
  const int pending = Request();
  systems_->Run();
  EXPECT_FALSE(world_.IsEntityAlive(pending));
  EXPECT_EQ(Get<vulkrag::ChangeSizeLevelComp>(player).LevelIndex, 5);
  EXPECT_FALSE(Has<upgrades::UpgradeUsedComp>(player));
  EXPECT_FALSE(bus_.HasEventSingleton<PlayerUpgradeEvent>());
}

// The purchase fills health up to the new maximum of 130. Adding only the gain in maximum to the
// damaged 30 would leave it below that.
TEST_F(UpgradesSystemTest, BuyingHealthWhileDamagedHealsToTheNewMaximum) {
  Start();
  const int player = NewPlayer();
  systems_->Run();
  ServeSizeRequests();
  Get<health::HealthComp>(player).Health = 30;
  Saved(1, 0, 0);
  Request();
  systems_->Run();
  EXPECT_FLOAT_EQ(Get<health::HealthComp>(player).MaxHealth, 130);
  EXPECT_FLOAT_EQ(Get<health::HealthComp>(player).Health, 130);
}

TEST_F(UpgradesSystemTest, ASizeValueIsTruncated) {
  config_.upgradesConfig.upgrades = {{UpgradeType::Size, "Sizes"}};
  // The callback supplies the table's text. Its single row maps saved level 0 to the value 2.9,
  // and it is this value, cut to 2 and not rounded to 3, that becomes the size level.
  config_.upgradesConfig.Init([](const std::string&) { return "level,value,cost\n0,2.9,0\n"; });
  Start();
  const int player = NewPlayer();
  systems_->Run();
  EXPECT_EQ(Get<vulkrag::ForcedSizeLevel>(player).Level, 2);
  EXPECT_EQ(Get<vulkrag::ChangeSizeLevelComp>(player).LevelIndex, 2);
  EXPECT_FLOAT_EQ(Get<vulkrag::SizeDataComp>(player).Score,
                  static_cast<float>(config_.PlayerConfig.SizeData[2].RequiredScore));
}

// Health level 99 lies past its table and uses the last row. Size value 7 lies past the two
// entries left in SizeData and uses index 1. Only the applied values are limited; the save keeps
// 99.
TEST_F(UpgradesSystemTest, OutOfRangeLevelsUseTheLastEntryAndKeepTheSave) {
  Saved(99, 0, 0);
  // Saved before the run, so the stored text can be compared afterwards and would show any limited
  // level being written back.
  player_.PlayerSaveData->SaveData();
  const std::string stored = store_->GetString("PlayerData_PlayerSaveData");
  config_.PlayerConfig.SizeData.resize(2);
  config_.upgradesConfig.upgrades = {{UpgradeType::Size, "Sizes"}};
  config_.upgradesConfig.Init([](const std::string&) { return "level,value,cost\n0,7,0\n"; });
  Start();
  const int player = NewPlayer();
  systems_->Run();
  // The Init call above was given only a size table, and the health table loaded in SetUp is still
  // there, so its last row provides the expected maximum.
  const auto& healthTable = *config_.upgradesConfig.Get(UpgradeType::Health);
  EXPECT_FLOAT_EQ(Get<health::HealthComp>(player).MaxHealth, healthTable.back().value);
  EXPECT_EQ(Get<vulkrag::ForcedSizeLevel>(player).Level, 1);
  EXPECT_FLOAT_EQ(Get<vulkrag::SizeDataComp>(player).Score,
                  static_cast<float>(config_.PlayerConfig.SizeData[1].RequiredScore));
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_NE(errors_[0].find("Health upgrade level 99"), std::string::npos) << errors_[0];
  EXPECT_NE(errors_[1].find("Size upgrade value 7"), std::string::npos) << errors_[1];
  EXPECT_EQ(player_.PlayerSaveData->Data().upgradeHealth, 99);
  EXPECT_EQ(store_->GetString("PlayerData_PlayerSaveData"), stored);
}

TEST_F(UpgradesSystemTest, AMissingTableLeavesItsStatAlone) {
  config_ = GameConfig();  // no tables at all
  Start();
  const int player = NewPlayer(40, 60);
  systems_->Run();
  EXPECT_FLOAT_EQ(Get<health::HealthComp>(player).Health, 40);
  EXPECT_FALSE(Has<vulkrag::ForcedSizeLevel>(player));
  EXPECT_FALSE(Has<vulkrag::ForcedMinSpeed>(player));
  // The player is marked as served even though no stat could be set.
  EXPECT_TRUE(Has<upgrades::UpgradeUsedComp>(player));
  // One message for each of health, size and speed.
  EXPECT_EQ(errors_.size(), 3u);
}

}  // namespace
