// Money is given whenever score turns into money, every frame while smashing: each Give saves
// the inventory into the in-memory settings store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/config/scene_config.h"
#include "core/data/player_data_provider.h"
#include "core/data/player_save_data.h"
#include "core/event_bus/event_bus.h"
#include "core/mono_links/mono_entity.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/items/collect_item_system.h"
#include "gameplay/items/drop_systems.h"
#include "gameplay/items/items_service.h"
#include "gameplay/items/update_new_items_system.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/vfx/number_systems.h"
#include "gameplay/world/interaction_animation_system.h"
#include "gameplay/world/interaction_system.h"
#include "presentation/audio/haptic_components.h"
#include "presentation/ui/hud/level_restricted_panel.h"
#include "telemetry/game_analytics/analytics_tracker.h"

namespace {

using tarnwell::core::data::PlayerDataProvider;
using tarnwell::core::items::ItemsService;
using tarnwell::core::items::ItemType;

// Set-up and teardown stay outside the timed loop, which holds nothing but the Give call.
void BM_GiveMoneyWithSaving(benchmark::State& state) {
  // The process id keeps two runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tarnwell_items_bench_" + std::to_string(::getpid()));
  engine::scene::SetLogEcho(false);
  {
    // The inner block destroys the store before its folder is removed.
    engine::scene::SettingsStore store(dir / "settings.json");
    PlayerDataProvider::SetInstance(
        std::make_unique<PlayerDataProvider>(store, "1.0", PlayerDataProvider::GameRecordTypes()));
    // Registered before the items service is created and the first Give is made, so the tracker
    // can be found through the locator by then.
    tarnwell::core::ServiceLocator::Reg(std::make_shared<tarnwell::analytics::AnalyticsTracker>(),
                                        true);
    ItemsService items({});
    items.Initialize();
    // A held inventory of a few types, as a player would have.
    for (const ItemType type : {ItemType::Ticket, ItemType::Grenade, ItemType::Pizza}) {
      // Three types are held before timing starts, so with money each timed save has an inventory
      // of four types to write, not one.
      items.Give(type, 3);
    }
    // The amount of money grows by 1 per iteration while the set of held types stays the same
    // after the first, so the work of one save hardly changes over the run.
    for (auto _ : state) items.Give(ItemType::Money, 1);
    // The provider was built on the store, a local of this block, so the global instance is
    // dropped before the store goes out of scope.
    PlayerDataProvider::SetInstance(nullptr);
    tarnwell::core::ServiceLocator::Clear();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GiveMoneyWithSaving);

namespace ce = tarnwell::core::ecs;

// A level's worth of scene and game worlds over an in-memory inventory, with templates that are
// bare objects.
struct ItemsLevel {
  // Builds in order of need: the provider on the store, the prefab loader before the config, the
  // player's data from the provider, and the items service from the config. Systems are created
  // empty; the caller adds its own and then calls Start.
  explicit ItemsLevel(const std::filesystem::path& dir)
      : store(dir / "settings.json"), scene(engine::scene::WorldOptions{TARNWELL_ASSETS_DIR, 1}) {
    engine::scene::SetLogEcho(false);
    PlayerDataProvider::SetInstance(
        std::make_unique<PlayerDataProvider>(store, "1.0", PlayerDataProvider::GameRecordTypes()));
    tarnwell::core::ServiceLocator::Reg(std::make_shared<tarnwell::analytics::AnalyticsTracker>(),
                                        true);
    scene.Scenes().CreateScene("Level");
    // A path ending in .prefab.json yields a new template with just a MonoEntity, and the file's
    // contents are not used. The loader is registered before the config loads, so a prefab asked
    // for at that point already resolves this way.
    scene.GetResources().RegisterLoader<engine::scene::GameObject>(
        {".prefab.json"}, [](const engine::scene::Resources::LoadRequest& request) {
          auto go = request.world.CreateTemplate("Template");
          go->AddComponent<ce::mono_links::MonoEntity>();
          return engine::scene::Ref<engine::scene::Object>(go.Get());
        });
    config = tarnwell::core::configs::LoadGameConfig(scene.GetResources());
    player = std::make_shared<tarnwell::player::PlayerService>();
    // Points at the record inside the global provider, so it is valid only while that provider is
    // installed. The destructor ends the systems before it drops the provider.
    player->PlayerSaveData =
        &PlayerDataProvider::Instance()
             .GetPlayerDataByType<tarnwell::core::player_data::PlayerSaveData>();
    tarnwell::core::ServiceLocator::Reg(player, true);
    items = std::make_unique<ItemsService>(config.ItemsConfig.ItemsDef);
    items->Initialize();
    systems = std::make_unique<engine::ecs::EcsSystems>(ecs);
  }
  // The systems go first, while the player data, the services and the entity world they were given
  // still exist. Only then are the global provider and the locator emptied, so the next level can
  // install its own.
  ~ItemsLevel() {
    systems->Destroy();
    systems.reset();
    PlayerDataProvider::SetInstance(nullptr);
    tarnwell::core::ServiceLocator::Clear();
  }
  // Kept apart from the constructor because systems must be added first: injection and Init then
  // reach all of them. The injected pointers refer to members of this struct or objects they own,
  // so the struct must not be moved or copied afterwards.
  void Start() {
    systems->Inject(&config, player.get(), items.get(), &bus, &scene.GetTime(), &scene);
    systems->Init();
  }
  // Makes an entity and a scene object at the given position and ties them together through
  // GameObjectComp, which holds both the object and its transform. Callers add the components that
  // give the entity its role.
  int Object(const glm::vec3& at) {
    const int entity = ecs.NewEntity();
    auto go = engine::scene::GameObject::Create(scene, "Object");
    go->GetTransform().SetPosition(at);
    auto& record = ecs.GetPool<ce::common::GameObjectComp>().Add(entity);
    record.GameObject = go;
    record.Transform = engine::scene::Ref<engine::scene::Transform>(&go->GetTransform());
    return entity;
  }
  // Takes T off the entities that hold it and leaves their other components alone. The pickup
  // benchmark clears three component types with it before each timed frame.
  template <class T>
  void DelAll() {
    for (int e : ecs.Filter<engine::ecs::Inc<T>>().Entities()) ecs.GetPool<T>().Del(e);
  }

  // Members are destroyed in reverse order, so the store and the scene, on which the rest is
  // built, go last. The items service is built from the config and the systems from the entity
  // world, hence their places below them.
  engine::scene::SettingsStore store;
  engine::scene::World scene;
  engine::ecs::EcsWorld ecs;
  tarnwell::core::EventBus bus;
  tarnwell::core::configs::GameConfig config;
  std::shared_ptr<tarnwell::player::PlayerService> player;
  std::unique_ptr<ItemsService> items;
  std::unique_ptr<engine::ecs::EcsSystems> systems;
};

// Combines the benchmark's name and the process id, so different benchmarks and concurrent runs
// use separate folders.
std::filesystem::path BenchDir(const char* name) {
  return std::filesystem::temp_directory_path() /
         (std::string("tarnwell_") + name + "_" + std::to_string(::getpid()));
}

// One frame of the drop and pickup-number systems: 500 collectibles on a 1 m grid round the
// player (a few within reach), 50 bodies that die and roll their drops.
void BM_PickupFrame(benchmark::State& state) {
  const auto dir = BenchDir("pickup_bench");
  {
    // Lives in an inner block so that its destructor has run before the folder is deleted.
    ItemsLevel level(dir);
    auto& s = *level.systems;
    s.Add<ce::items::new_state::UpdateNewItemsSystem>();
    s.Add<ce::items::DropItemSpawnSystem>();
    s.Add<ce::items::DropDisappearSystem>();
    s.Add<ce::items::DeadDropSystem>();
    s.Add<ce::items::CollectItemSystem>();
    s.Add<ce::vfx::CollectItemNumbersSystem>();
    s.Add<ce::vfx::VfxNumbersSystem>();
    level.Start();
    const int count = static_cast<int>(state.range(0));
    std::vector<int> collectibles;
    for (int i = 0; i < count; ++i) {
      const int e =
          level.Object({static_cast<float>(i % 25) - 12, 0, static_cast<float>(i / 25) - 10});
      // Columns run from -12 to 12 and, for 500 items, rows from -10 to 9. Item 262 has 262 % 25 =
      // 12 and 262 / 25 = 10, which puts it at the origin, close to the player.
      level.ecs.GetPool<ce::items::PropComp>().Add(e);
      level.ecs.GetPool<ce::items::DropItemComp>().Add(e).Amount = 5;
      collectibles.push_back(e);
    }
    std::vector<int> bodies;
    for (int i = 0; i < 50; ++i) {
      // The bodies stand in a row at z = 40, well beyond the grid's last row at 9, so their drops
      // do not start among the collectibles round the player.
      const int e = level.Object({static_cast<float>(i), 0, 40});
      level.ecs.GetPool<ce::death::DeadComp>().Add(e);
      bodies.push_back(e);
    }
    const int body = level.Object({0.3f, 0, 0.2f});
    level.ecs.GetPool<ce::player::PlayerComp>().Add(body);
    const std::vector<ce::items::Reward> rewards = {
        {ItemType::Money, 5, 6}, {ItemType::Money, 10, 3}, {ItemType::Money, 20, 1}};
    for (auto _ : state) {
      // Restoring the starting state is kept out of the measured time; only the scene tick and the
      // systems' run count.
      state.PauseTiming();
      // The 50 bodies are reused, not created again: each gets a new reward record before a frame,
      // so every timed frame has drops to roll.
      for (int e : bodies) level.ecs.GetPool<ce::items::DropRewardComp>().Add(e) = {rewards, 1};
      // Drops of the last frame and what was picked up go back to how they were.
      for (int e : level.ecs
                       .Filter<engine::ecs::Inc<ce::items::DropItemComp>,
                               engine::ecs::Exc<ce::common::GameObjectComp>>()
                       .Entities()) {
        // The filter picks drops that have no scene object, which excludes the collectibles as
        // they were set up. Without the deletion such entities would pile up and each frame would
        // be slower than the one before.
        level.ecs.DelEntity(e);
      }
      // Cleared on all entities, so what one frame leaves behind is not carried into the next.
      level.DelAll<ce::common::DestroyComp>();
      level.DelAll<ce::common::SpawnPrefabComp>();
      level.DelAll<ce::haptic::HapticComp>();
      state.ResumeTiming();
      level.scene.Tick(1.0 / 60.0);
      s.Run();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PickupFrame)->Name("PickupFrame")->Arg(500)->Unit(benchmark::kMillisecond);

// One frame of the interaction systems: 200 points, 50 of them locked, 10 of those showing
// their panel beside the player.
void BM_InteractionFrame(benchmark::State& state) {
  const auto dir = BenchDir("interaction_bench");
  {
    ItemsLevel level(dir);
    level.systems->Add<ce::interactions::InteractionSystem>();
    level.systems->Add<ce::interactions::InteractionAnimationSystem>();
    level.Start();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
      const bool near = i < 10;
      // The first ten form two rows of five by the origin, for example point 7 at (2, 0, 1). The
      // rest stand in a line at z = 100, far from the player.
      const glm::vec3 at = near ? glm::vec3(static_cast<float>(i % 5), 0, static_cast<float>(i / 5))
                                : glm::vec3(static_cast<float>(i), 0, 100);
      const int point = level.Object(at);
      auto& object = level.ecs.GetPool<ce::interactions::InteractionObjectComp>().Add(point);
      // Object has already given the entity its GameObjectComp, so the interaction point can take
      // the transform from there.
      object.InteractionPoint =
          level.ecs.GetPool<ce::common::GameObjectComp>().Get(point).Transform;
      // The first 50 include the ten near points, so all the points beside the player are locked,
      // and so are 40 of the distant ones.
      if (i < 50) {
        level.ecs.GetPool<ce::interactions::InteractionPlayerLevelRestrictionComp>()
            .Add(point)
            .requiredLevel = 5;
      }
    }
    // The same place as point 6, since 6 % 5 = 1 and 6 / 5 = 1.
    const int body = level.Object({1, 0, 1});
    level.ecs.GetPool<ce::player::PlayerComp>().Add(body);
    // One untimed frame lets the systems issue their spawn requests, which the loop below answers
    // by hand.
    level.scene.Tick(1.0 / 60.0);
    level.systems->Run();
    // The panels and indicators as the spawn system makes them.
    for (int requester :
         level.ecs.Filter<engine::ecs::Inc<ce::common::SpawnPrefabComp>>().Entities()) {
      // Copied by value, because the record it came from is deleted on the next line and the
      // request is still needed after that.
      const auto request = level.ecs.GetPool<ce::common::SpawnPrefabComp>().Get(requester);
      level.ecs.GetPool<ce::common::SpawnPrefabComp>().Del(requester);
      // The entity named in the request may have been deleted since, and there is then nothing to
      // attach an object to.
      if (!level.ecs.IsEntityAlive(request.Entity)) continue;
      auto go = engine::scene::GameObject::Create(level.scene, "Spawned");
      auto& record = level.ecs.GetPool<ce::common::GameObjectComp>().Add(request.Entity);
      record.GameObject = go;
      record.Transform = engine::scene::Ref<engine::scene::Transform>(&go->GetTransform());
      auto& sleeping = level.ecs.GetPool<ce::common::SleepComp>();
      // Here a sleeping entity is one that waits for its panel: it is woken and given the panel
      // component. The others get only a bare object.
      if (sleeping.Has(request.Entity)) {
        sleeping.Del(request.Entity);
        auto panel = go->AddComponent<tarnwell::ui::LevelRestrictedPanel>();
        level.ecs.GetPool<ce::interactions::LevelRestrictedPanelComp>().Add(request.Entity).panel =
            panel;
      }
    }
    // By now the panels exist, so the timed frames measure the settled state and not the first
    // appearance.
    for (auto _ : state) {
      level.scene.Tick(1.0 / 60.0);
      level.systems->Run();
    }
    // Shows how many panels stood at the end of the run, so a set-up that produced none is visible
    // in the results.
    state.counters["panels"] =
        level.ecs.Filter<engine::ecs::Inc<ce::interactions::LevelRestrictedPanelComp>>()
            .GetEntitiesCount();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InteractionFrame)->Name("InteractionFrame")->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
