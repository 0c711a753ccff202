/*
 * Follows an item drop through its life: a dead body rolls rewards, a drop entity asks for its
 * template, the player picks it up, and the inventory, events and destroy marks change to match.
 * The stages meet only in components on shared entities, so a test can put in the components of
 * one stage by hand and start just the systems it is about. The inventory in items_ is backed by a
 * settings file, which lets tests check what was saved as well as what is in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "core/common/common_components.h"
#include "core/common/destroy_systems.h"
#include "core/common/spawn_system.h"
#include "core/config/game_config.h"
#include "core/config/scene_config.h"
#include "core/data/player_save_data.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "core/mono_links/mono_entity.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/items/collect_item_system.h"
#include "gameplay/items/drop_systems.h"
#include "gameplay/items/items_magnet_system.h"
#include "gameplay/items/items_service.h"
#include "gameplay/items/player_items_data.h"
#include "gameplay/items/update_new_items_system.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/vfx/number_components.h"
#include "gameplay/world/drop_events.h"
#include "items_fixture.h"
#include "presentation/audio/haptic_components.h"
#include "telemetry/game_analytics/analytics_tracker.h"

namespace {

using namespace tarnwell::core::ecs;
using items::DeadDropSystem;
using items::Reward;
using tarnwell::core::items::ItemDef;
using tarnwell::core::items::ItemType;

// The drop systems over a scene world and an inventory on a fresh settings file.
class DropsTest : public tarnwell::testing::PlayerDataFixture {
 protected:
  // The order matters. The base class prepares the player data that PlayerSaveData is fetched
  // from, and the item definitions must be in config_ before the inventory is built from them.
  // Errors are cleared last, so the tests count only those they cause themselves.
  void SetUp() override {
    PlayerDataFixture::SetUp();
    tarnwell::core::ServiceLocator::Reg(std::make_shared<tarnwell::analytics::AnalyticsTracker>(),
                                        true);
    scene_.Scenes().CreateScene("Level");
    // The item templates stand for the shipped ones: an object with its entity component.
    scene_.GetResources().RegisterLoader<engine::scene::GameObject>(
        {".prefab.json"}, [](const engine::scene::Resources::LoadRequest& request) {
          auto go = request.world.CreateTemplate("Item");
          go->AddComponent<mono_links::MonoEntity>();
          return engine::scene::Ref<engine::scene::Object>(go.Get());
        });
    // The tests lean on these two definitions: money has a lifetime of 20 s and no level limit,
    // and tickets need level 2 and have no lifetime. Pizza is left undefined on purpose for the
    // cases of an unknown or unowned item.
    ItemDef money;
    money.ItemType = ItemType::Money;
    money.Prefab = "Prefabs/Items/Money";
    money.DropDestroyTime = 20;
    ItemDef ticket;
    ticket.ItemType = ItemType::Ticket;
    ticket.PlayerLevelRequired = 2;
    ticket.Prefab = "Prefabs/Items/Ticket";
    config_.ItemsConfig.ItemsDef = {money, ticket};
    // A borrowed pointer: the data provider owns the save data, and player_ only looks at it.
    player_.PlayerSaveData =
        &tarnwell::core::data::PlayerDataProvider::Instance()
             .GetPlayerDataByType<tarnwell::core::player_data::PlayerSaveData>();
    items_ = std::make_unique<tarnwell::core::items::ItemsService>(config_.ItemsConfig.ItemsDef);
    items_->Initialize();
    errors_.clear();
  }
  // Undoes SetUp in reverse. The systems hold plain pointers to the inventory and the worlds, so
  // they are destroyed while those still exist, and the inventory goes before the base class takes
  // down the player data.
  void TearDown() override {
    if (systems_ && !systems_->IsDestroyed()) systems_->Destroy();
    items_.reset();
    PlayerDataFixture::TearDown();
  }
  // The systems are added from left to right, so the order of the template arguments is the order
  // in which they run in a frame. What is injected stays owned by the fixture, and it is handed
  // over before Init.
  template <class... S>
  void Start() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    (systems_->Add<S>(), ...);
    systems_->Inject(&config_, &player_, items_.get(), &bus_, &scene_.GetTime(), &scene_);
    systems_->Init();
  }
  // The clock moves first, so the systems see the time step of this frame and not of the one
  // before.
  void Frame(double seconds = 1.0 / 60.0) {
    scene_.Tick(seconds);
    systems_->Run();
  }
  int NewObject(const glm::vec3& at) {
    const int entity = ecs_.NewEntity();
    auto go = engine::scene::GameObject::Create(scene_, "Object");
    go->GetTransform().SetPosition(at);
    auto& record = ecs_.GetPool<common::GameObjectComp>().Add(entity);
    record.GameObject = go;
    record.Transform = engine::scene::Ref<engine::scene::Transform>(&go->GetTransform());
    return entity;
  }
  // A body that is already dead, with its reward table and the number of rolls to make on it.
  int Body(const glm::vec3& at, std::vector<Reward> rewards, int count) {
    const int body = NewObject(at);
    ecs_.GetPool<death::DeadComp>().Add(body);
    ecs_.GetPool<items::DropRewardComp>().Add(body) = {std::move(rewards), count};
    return body;
  }
  // A collectible lying at `at`; a money drop when `amount` is set.
  int Collectible(const glm::vec3& at, int amount, float destroyDelay = 0.0f) {
    const int entity = NewObject(at);
    ecs_.GetPool<items::PropComp>().Add(entity).DestroyDelay = destroyDelay;
    // Amount 0 leaves out DropItemComp altogether, which makes a plain prop that can be collected
    // but adds nothing to the inventory. Otherwise Item keeps its default, which the tests count
    // as money.
    if (amount) {
      auto& drop = ecs_.GetPool<items::DropItemComp>().Add(entity);
      drop.Amount = amount;
      drop.Placement = tarnwell::core::items::EResourceChangePlacement::DeadDrop;
    }
    return entity;
  }
  int Player(const glm::vec3& at) {
    const int entity = NewObject(at);
    ecs_.GetPool<player::PlayerComp>().Add(entity);
    return entity;
  }
  template <class T>
  int Count() {
    return ecs_.Filter<engine::ecs::Inc<T>>().GetEntitiesCount();
  }
  template <class T>
  bool Has(int entity) {
    return ecs_.GetPool<T>().Has(entity);
  }
  // Returns a copy of the entity list, so a caller can go through it while later frames add or
  // remove drops.
  std::vector<int> Drops() {
    return ecs_.Filter<engine::ecs::Inc<items::DropItemComp>>().Entities();
  }

  engine::scene::World scene_{engine::scene::WorldOptions{TARNWELL_ASSETS_DIR, 7}};
  engine::ecs::EcsWorld ecs_;
  tarnwell::core::EventBus bus_;
  tarnwell::core::configs::GameConfig config_;
  tarnwell::player::PlayerService player_;
  std::unique_ptr<tarnwell::core::items::ItemsService> items_;
  // Declared last and therefore destroyed first, before the members its systems point to.
  std::unique_ptr<engine::ecs::EcsSystems> systems_;
};

// Traced with weights 1 and 3: d = 1 leaves 0 after the first reward and picks index 0; d = 2
// leaves 1, then falls below zero at the second and picks index 1; d = 4 leaves 3, then exactly 0,
// and also picks index 1. Locked rewards are passed over. If nothing brings d down to zero, as
// with zero weights or everything locked, the result is -1.
TEST(DropChoice, TheWalkSubtractsUnlockedWeightsInOrder) {
  const std::vector<Reward> rewards = {{ItemType::Money, 5, 1}, {ItemType::Ticket, 1, 3}};
  const std::vector<Reward> zero = {{ItemType::Money, 5, 0}, {ItemType::Ticket, 1, 0}};
  const std::set<ItemType> none, ticketLocked = {ItemType::Ticket},
                                 allLocked = {ItemType::Money, ItemType::Ticket};
  struct Case {
    const std::vector<Reward>* rewards;
    const std::set<ItemType>* locked;
    int d;
    int chosen;
  } cases[] = {
      {&rewards, &none, 1, 0}, {&rewards, &none, 2, 1},         {&rewards, &none, 3, 1},
      {&rewards, &none, 4, 1}, {&rewards, &ticketLocked, 1, 0}, {&rewards, &allLocked, 1, -1},
      {&zero, &none, 1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(DeadDropSystem::ChooseReward(*c.rewards, *c.locked, c.d), c.chosen) << "d " << c.d;
  }
  // A reward that needs exactly the player's level is open; one above it is locked.
  ItemDef ticket;
  ticket.ItemType = ItemType::Ticket;
  ticket.PlayerLevelRequired = 2;
  EXPECT_TRUE(DeadDropSystem::LockedTypes({ticket}, 2).empty());
  EXPECT_EQ(DeadDropSystem::LockedTypes({ticket}, 1), ticketLocked);
}

TEST_F(DropsTest, ThreeRollsLayThreeDropsOneUnitOutAtTheBodysHeight) {
  Start<items::DeadDropSystem>();
  const glm::vec3 at(4, 2, -3);
  const int body = Body(at, {{ItemType::Money, 10, 1}}, 3);
  // This body lies at the same spot but can give nothing at the player's starting level, so the
  // three drops counted below all come from the first body.
  const int locked = Body(at, {{ItemType::Ticket, 1, 5}}, 2);  // tickets need level 2
  Frame();
  EXPECT_FALSE(Has<items::DropRewardComp>(body));
  EXPECT_FALSE(Has<items::DropRewardComp>(locked)) << "removed whatever the rolls gave";
  const auto drops = Drops();
  ASSERT_EQ(drops.size(), 3u);
  std::set<float> angles;
  for (int drop : drops) {
    const auto& d = ecs_.GetPool<items::DropItemComp>().Get(drop);
    EXPECT_EQ(d.Item, ItemType::Money);
    EXPECT_EQ(d.Amount, 10);
    EXPECT_EQ(d.Placement, tarnwell::core::items::EResourceChangePlacement::DeadDrop);
    EXPECT_NEAR(glm::length(glm::vec2(d.Position.x - at.x, d.Position.z - at.z)), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(d.Position.y, at.y);
    // Recovers the angle from the offset on the ground. A set keeps equal values once, so three
    // entries mean three different angles.
    angles.insert(std::atan2(d.Position.x - at.x, d.Position.z - at.z));
  }
  EXPECT_EQ(angles.size(), 3u) << "every roll draws its own angle";
  Frame();
  EXPECT_EQ(Drops().size(), 3u) << "a body drops once";
}

TEST_F(DropsTest, NegativeWeightsAndCountsCountAsZeroWithAnError) {
  Start<items::DeadDropSystem>();
  Body({0, 0, 0}, {{ItemType::Money, 10, -4}}, 2);
  Body({0, 0, 0}, {{ItemType::Money, 10, 1}}, -1);
  Frame();
  EXPECT_TRUE(Drops().empty());
  // One error for each body. The first asks for two rolls on its bad weight, yet that is reported
  // once.
  EXPECT_EQ(errors_.size(), 2u);
}

TEST_F(DropsTest, ADropAsksForItsTemplateHeldForASecondWithItsLifetime) {
  Start<items::DropItemSpawnSystem, items::DropDisappearSystem>();
  const int money = ecs_.NewEntity();
  // Item is not set, so this drop has the default type, money.
  ecs_.GetPool<items::DropItemComp>().Add(money).Position = {1, 0, 2};
  const int ticket = ecs_.NewEntity();
  ecs_.GetPool<items::DropItemComp>().Add(ticket).Item = ItemType::Ticket;
  const int unknown = ecs_.NewEntity();
  ecs_.GetPool<items::DropItemComp>().Add(unknown).Item = ItemType::Pizza;
  Frame();
  // No system that carries out spawn requests is started here, so the request is still there to be
  // examined. It names the drop's own entity for reuse: the spawned object joins the drop instead
  // of getting a second entity.
  const auto& spawn = ecs_.GetPool<common::SpawnPrefabComp>().Get(money);
  EXPECT_TRUE(spawn.Prefab);
  EXPECT_EQ(spawn.Entity, money);
  EXPECT_TRUE(spawn.ReuseEntity);
  EXPECT_FALSE(spawn.UsePooling);
  EXPECT_EQ(spawn.Position, glm::vec3(1, 0, 2));
  // Nothing in this test counts the pickup delay down, so it still has its full starting value.
  EXPECT_FLOAT_EQ(ecs_.GetPool<vulkrag::MagnetDelayComp>().Get(money).Timer, 1.0f);
  EXPECT_TRUE(Has<items::DropDisappearComp>(money));
  EXPECT_FALSE(Has<items::DropDisappearComp>(ticket)) << "tickets have no lifetime";
  // An item without a definition waits, reported once.
  EXPECT_FALSE(Has<common::SpawnPrefabComp>(unknown));
  // A second frame with the undefined item still waiting: it must stay alive and must not be
  // reported again.
  Frame();
  EXPECT_TRUE(ecs_.IsEntityAlive(unknown));
  EXPECT_EQ(errors_.size(), 1u);
  // The lifetime runs during the pickup delay too.
  for (int i = 0; i < 200; ++i) Frame(0.1);
  // 200 frames of 0.1 s make the 20 s lifetime. The two short frames before them add a little on
  // top, which covers the rounding that comes with summing 0.1.
  EXPECT_TRUE(Has<common::DestroyComp>(money));
  EXPECT_FALSE(Has<common::DestroyComp>(ticket));
}

TEST_F(DropsTest, ADefinitionWithoutATemplateRemovesItsDropsWithOneError) {
  // The loader from SetUp would build an object for whatever path it is given, so the failure has
  // to come from the lookup before it.
  config_.ItemsConfig.ItemsDef[0].Prefab = "Prefabs/Items/Nothing";
  Start<items::DropItemSpawnSystem>();
  const int first = ecs_.NewEntity();
  ecs_.GetPool<items::DropItemComp>().Add(first);
  const int second = ecs_.NewEntity();
  ecs_.GetPool<items::DropItemComp>().Add(second);
  Frame();
  // No destroy system is running, so the spawn system itself must have removed both entities. They
  // share one faulty definition, hence a single error that names the item and the path.
  EXPECT_FALSE(ecs_.IsEntityAlive(first));
  EXPECT_FALSE(ecs_.IsEntityAlive(second));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("Money"), std::string::npos);
  EXPECT_NE(errors_[0].find("Prefabs/Items/Nothing"), std::string::npos);
}

// The ground-plane distance counts, not the height; the pickup delay and a seat in a car hold it
// back.
TEST_F(DropsTest, PickupWithinOneUnitOnTheGroundPlane) {
  Start<items::CollectItemSystem>();
  const int player = Player({0, 0, 0});
  // Exactly 1 unit away on the ground counts as in reach, even 5 units up. The next one, at 1.01,
  // is just out of reach.
  const int at1 = Collectible({1.0f, 5.0f, 0}, 5);
  const int beyond = Collectible({0, -3.0f, 1.01f}, 5);
  const int held = Collectible({0.5f, 0, 0}, 5);
  ecs_.GetPool<vulkrag::MagnetDelayComp>().Add(held).Timer = 1;
  ecs_.GetPool<car::InCarComp>().Add(player);
  Frame();
  EXPECT_FALSE(Has<common::DestroyComp>(at1)) << "not from a car";
  ecs_.GetPool<car::InCarComp>().Del(player);
  Frame();
  EXPECT_TRUE(Has<common::DestroyComp>(at1));
  EXPECT_FALSE(Has<common::DestroyComp>(beyond));
  EXPECT_FALSE(Has<common::DestroyComp>(held));
  // Taking the delay away is all that changes for this item; it was in reach the whole time.
  ecs_.GetPool<vulkrag::MagnetDelayComp>().Del(held);
  Frame();
  EXPECT_TRUE(Has<common::DestroyComp>(held));
  // Two pickups of 5. The first item was still lying there in the last frame, already marked for
  // destruction, so a total of 15 would mean it had been collected twice.
  EXPECT_EQ(items_->GetAmount(ItemType::Money), 10);
}

TEST_F(DropsTest, EveryCollectibleInRangeGoesInOneFrameWithItsOwnEventsAndHaptic) {
  Start<items::CollectItemSystem>();
  Player({2, 0, 2});
  // All four items lie 0.5 from the player, one on each side, so a single frame has to take them
  // all.
  const int five = Collectible({2.5f, 0, 2}, 5, 0.2f);
  const int ten = Collectible({2, 0, 2.5f}, 10);
  const int ticket = Collectible({1.5f, 0, 2}, 3);
  ecs_.GetPool<items::DropItemComp>().Get(ticket).Item = ItemType::Ticket;
  const int prop = Collectible({2, 0, 1.5f}, 0);  // placed in the level: no item
  auto events =
      engine::scene::GameObject::Create(scene_, "Events")->AddComponent<world_state::DropEvents>();
  int collected = 0;
  events->collected.AddListener([&] { ++collected; });
  // Only the placed prop gets scene events, so the listener is expected to fire once although four
  // things are collected.
  ecs_.GetPool<items::PropComp>().Get(prop).dropEvents = events;
  Frame();
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(items_->GetAmount(ItemType::Money), 15);
  EXPECT_EQ(items_->GetAmount(ItemType::Ticket), 3);
  EXPECT_EQ(Count<haptic::HapticComp>(), 4);
  // One haptic and one event for each collectible, the prop included. The events can still be
  // counted because no system that clears the bus was started.
  EXPECT_EQ(bus_.GetFilter<events::DropCollectedEvent>().GetEntitiesCount(), 4);
  const auto& destroy = ecs_.GetPool<common::DestroyComp>().Get(five);
  EXPECT_TRUE(destroy.Delayed);
  EXPECT_FLOAT_EQ(destroy.Time, 0.2f);
  // Money shows its number at the player's place; other items show none.
  for (int money : {five, ten}) {
    ASSERT_TRUE(Has<vfx::CollectItemNumberSpawnComp>(money));
    EXPECT_EQ(ecs_.GetPool<vfx::CollectItemNumberSpawnComp>().Get(money).Position,
              glm::vec3(2, 0, 2));
  }
  EXPECT_FALSE(Has<vfx::CollectItemNumberSpawnComp>(ticket));
  EXPECT_FALSE(Has<vfx::CollectItemNumberSpawnComp>(prop));
  // The saved inventory has them.
  ReopenFromDisk();
  // Read through Get and not through items_, which was set up before the data was reopened.
  EXPECT_EQ(tarnwell::core::items::PlayerItemsData::Get().Items().at(ItemType::Money)->count, 15);
}

// With no delay the destroy system (later in the frame) removes the drop before the bus hands
// the pickup event out; with a delay its subscriber still finds the drop.
TEST_F(DropsTest, ASubscriberFindsTheDropOnlyWhenItsDestroyIsDelayed) {
  // Built by hand because Start can only add systems by type, and two of these are made by the
  // bus. The order is what is being tested: collect, destroy, hand out events, clear events.
  systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
  systems_->Add<items::CollectItemSystem>();
  systems_->Add<common::DestroySystemOf<shoot::AttackTargetsComp>>();
  auto invoke = bus_.NewInvokeSystem();
  invoke->IncReplicant<events::DropCollectedEvent>();
  systems_->Add(std::move(invoke));
  auto destroy = bus_.GetDestroyEventsSystem(4);
  destroy->IncReplicant<events::DropCollectedEvent>();
  systems_->Add(std::move(destroy));
  systems_->Inject(&config_, &player_, items_.get(), &bus_, &scene_.GetTime(), &scene_);
  systems_->Init();
  Player({0, 0, 0});
  const int now = Collectible({0.2f, 0, 0}, 5, 0.0f);
  const int later = Collectible({0, 0, 0.2f}, 5, 0.5f);
  std::vector<std::pair<int, bool>> seen;
  auto sub = bus_.Sub<events::DropCollectedEvent>([&](events::DropCollectedEvent e) {
    // Looks the drop up at the moment the event arrives, which is what a real subscriber would do.
    // Checking after the frame would not show whether it was still there in time.
    seen.push_back({e.EntityId, ecs_.GetPool<items::DropItemComp>().Has(e.EntityId)});
  });
  Frame();
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& [entity, found] : seen) EXPECT_EQ(found, entity == later) << entity;
  EXPECT_FALSE(ecs_.IsEntityAlive(now));
}

TEST_F(DropsTest, NewMarksAreClearedAndSavedOnlyOnAChange) {
  Start<items::new_state::UpdateNewItemsSystem>();
  items_->Give(ItemType::Money, 5);
  items_->Give(ItemType::Ticket, 1);
  // Giving items changes the store as well. Saving here makes it clean, so IsDirty below reflects
  // only what the requests do.
  ASSERT_TRUE(store_->Save());
  auto request = [&](bool all, ItemType type) {
    ecs_.GetPool<items::new_state::UpdateItemsNewStateComp>().Add(ecs_.NewEntity()) = {all, type};
  };
  request(false, ItemType::Pizza);  // not owned
  Frame();
  EXPECT_FALSE(store_->IsDirty()) << "nothing changed, nothing saved";
  EXPECT_EQ(Count<items::new_state::UpdateItemsNewStateComp>(), 0);
  request(false, ItemType::Ticket);
  // With the first value true the type is ignored: Pizza is not owned, yet all marks are cleared.
  // Both requests are handled in the same frame.
  request(true, ItemType::Pizza);
  Frame();
  EXPECT_TRUE(store_->IsDirty());
  for (const auto& [type, item] : items_->Data().Items()) EXPECT_FALSE(item->isNew);
  ASSERT_TRUE(store_->Save());
  request(true, ItemType::Money);  // a level start with nothing new
  Frame();
  EXPECT_FALSE(store_->IsDirty());
}

// Not run by the game: items within 4 m get a pull that moves them a growing share of the way.
TEST_F(DropsTest, TheMagnetPullsFreeItemsWithinItsRadius) {
  Start<items::ItemsMagnetSystem>();
  Player({0, 0, 0});
  auto item = [&](const glm::vec3& at) {
    const int e = NewObject(at);
    ecs_.GetPool<items::ItemMagnetComp>().Add(e);
    return e;
  };
  // Exactly 4 away on the ground and 9 up: the limit is included and height does not count. The
  // next item, at 4.1, is out, and the third is near enough but held back by its delay.
  const int near = item({0, 9, 4});
  const int far = item({4.1f, 0, 0});
  const int held = item({1, 0, 0});
  ecs_.GetPool<vulkrag::MagnetDelayComp>().Add(held).Timer = 5;
  Frame(0.01);
  EXPECT_TRUE(Has<vulkrag::MagnetForceComp>(near));
  EXPECT_FALSE(Has<vulkrag::MagnetForceComp>(far));
  EXPECT_FALSE(Has<vulkrag::MagnetForceComp>(held));
  // Progress 1 after the first pull; then t = 0.01 x 2 of the way.
  const glm::vec3 before = ecs_.GetPool<common::GameObjectComp>().Get(near).Transform->Position();
  Frame(0.01);
  const glm::vec3 after = ecs_.GetPool<common::GameObjectComp>().Get(near).Transform->Position();
  // The player stands at z = 0, so going 0.02 of the way leaves 0.98 of the distance: a z of 4
  // would become 3.92. The share is taken from where the item is now, not from where it started.
  EXPECT_NEAR(after.z, before.z * (1 - 0.02f), 1e-4f);
}

}  // namespace
