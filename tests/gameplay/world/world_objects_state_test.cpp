/*
 * Runs the world-objects state system once over configuration text and checks the entities it
 * leaves behind. Configure writes the entries into the registered GameConfig, Start builds and
 * initialises the systems, and the tests then scan the world for destroy, spawn and
 * waypoint-request components. Configure has to come before Start, because the Init call inside
 * Start is what makes the system act here. Problems with an entry show up as messages in errors_,
 * which the tests search or expect to be empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/data/player_save_data.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "gameplay/items/restrictions_processor.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/world/traffic_control_components.h"
#include "gameplay/world/world_objects_state_components.h"
#include "gameplay/world/world_objects_state_system.h"
#include "tests/gameplay/items/items_fixture.h"

namespace {

using namespace tarnwell::core;
using namespace tarnwell::core::ecs;
using engine::scene::GameObject;
using engine::scene::Ref;

// The world-object state at a level start, with the player at saved level 2 (player level 3)
// and templates read from a fixture folder.
class WorldObjectsStateTest : public tarnwell::testing::PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    scene_.GetResources().SetRoot(std::string(TARNWELL_TEST_FIXTURES) + "/world_state");
    // The loader is registered for the .prefab.json suffix, while the entries name their templates
    // without it, as in Prefabs/Barrier.
    scene_.GetResources().RegisterLoader<GameObject>(
        {".prefab.json"}, [](const engine::scene::Resources::LoadRequest& request) {
          return Ref<engine::scene::Object>(request.world.CreateTemplate(request.path).Get());
        });
    auto player = std::make_shared<tarnwell::player::PlayerService>();
    // The service is given the address of the provider's own record, so the level written below
    // lands in that record and not in a copy.
    player->PlayerSaveData =
        &data::PlayerDataProvider::Instance().GetPlayerDataByType<player_data::PlayerSaveData>();
    player->PlayerSaveData->Data().level = 2;
    ServiceLocator::Reg(player);
    auto restrictions = std::make_shared<restrictions::RestrictionsProcessor>();
    restrictions->Initialize();
    ServiceLocator::Reg(restrictions);
    config_ = std::make_shared<configs::GameConfig>();
    ServiceLocator::Reg(config_);
    // Messages gathered during set-up are dropped, so a test that expects no errors judges only
    // what happens after this point.
    errors_.clear();
  }

  // Entries from configuration text; the level-5 restriction fails, level 1 passes.
  void Configure(const char* spawnData) {
    // The object changed here is the one SetUp registered, so whoever fetches the config from the
    // locator sees the new section. The text must be a JSON array, because it is pasted in as the
    // value of SpawnData.
    config_->WorldObjectsStateConfig =
        nlohmann::json::parse(std::string("{\"SpawnData\": ") + spawnData + "}")
            .get<configs::WorldObjectsStateConfig>();
  }
  // No Run call follows Init, so whatever the tests find in the world was put there during Init,
  // with the scene already injected.
  void Start() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(*ecs_);
    systems_->Add<world_state::WorldObjectsStateSystem>();
    systems_->Inject(&scene_);
    systems_->Init();
  }
  std::vector<int> All() {
    std::vector<int> out;
    ecs_->GetAllEntities(out);
    return out;
  }
  // Returns copies of the requests, in the order in which GetAllEntities lists their entities.
  std::vector<traffic::ControlTrafficWaypointsByNamesComp> WaypointRequests() {
    std::vector<traffic::ControlTrafficWaypointsByNamesComp> out;
    auto& pool = ecs_->GetPool<traffic::ControlTrafficWaypointsByNamesComp>();
    for (int e : All()) {
      if (pool.Has(e)) out.push_back(pool.Get(e));
    }
    return out;
  }
  template <class T>
  bool Has(int entity) {
    return ecs_->GetPool<T>().Has(entity);
  }

  engine::scene::World scene_;
  // The systems are built over this world, so it is declared before them: members are destroyed in
  // reverse order, and the systems go first.
  std::unique_ptr<engine::ecs::EcsWorld> ecs_ = std::make_unique<engine::ecs::EcsWorld>();
  std::unique_ptr<engine::ecs::EcsSystems> systems_;
  std::shared_ptr<configs::GameConfig> config_;
};

// The saved level 2 counts as player level 3, which lies between the two requirements: 3 misses
// level 5 and meets level 1.
constexpr const char* kFails = R"([{"$type": "PlayerLevelRestriction", "level": 5}])";
constexpr const char* kPasses = R"([{"$type": "PlayerLevelRestriction", "level": 1}])";

// Builds one configuration entry. The path goes inside quotes and must need no escaping, while
// destroy and spawn are pasted in as raw JSON arrays.
std::string Entry(const char* path, const char* destroy, const char* spawn) {
  return std::string(R"({"ResourcePath": ")") + path +
         R"(", "BlockWaypoints": {"use": true, "names": ["a", "b"], "position": {"x": 4, "y": 0, "z": 9}},)" +
         R"("DestroyRestriction": )" + destroy + R"(, "SpawnRestriction": )" + spawn + "}";
}

// Each entry by its restrictions: the destroy pass comes first, so an empty destroy list
// removes the object whatever its spawn list says.
TEST_F(WorldObjectsStateTest, EntriesAreDestroyedSpawnedOrLeftByTheirRestrictions) {
  // The enable field is compared only when requests is not zero, so its value in the last row has
  // no effect.
  struct Case {
    const char* destroy;
    const char* spawn;
    bool destroyed, spawned;
    int requests;
    bool enable;
  };
  // An empty list counts as passed. A passed destroy list removes the object and sends a request
  // that enables its waypoints. With a failed destroy list the spawn list decides: passed, it
  // spawns the object and sends a request that disables the waypoints; failed, it leaves the entry
  // waiting with no request at all.
  const Case cases[] = {
      {"[]", "[]", true, false, 1, true},       {kPasses, kPasses, true, false, 1, true},
      {kFails, "[]", false, true, 1, false},    {kFails, kPasses, false, true, 1, false},
      {kFails, kFails, false, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("destroy ") + c.destroy + ", spawn " + c.spawn);
    // The old systems were built over the old world, so they are dropped before that world is
    // replaced.
    systems_.reset();
    ecs_ = std::make_unique<engine::ecs::EcsWorld>();
    Configure(("[" + Entry("Prefabs/Barrier", c.destroy, c.spawn) + "]").c_str());
    Start();
    int objects = 0;
    for (int e : All()) {
      // Entities that carry neither component are not objects and are left out of the count. An
      // entry whose two lists both fail still keeps its SpawnWorldObjectComp, so it is counted
      // too.
      if (!Has<world_state::SpawnWorldObjectComp>(e) && !Has<common::DestroyComp>(e)) continue;
      ++objects;
      EXPECT_EQ(Has<common::DestroyComp>(e), c.destroyed);
      EXPECT_EQ(Has<world_state::SpawnWorldObjectComp>(e), !c.destroyed);
      ASSERT_EQ(Has<common::SpawnPrefabComp>(e), c.spawned);
      if (c.spawned) {
        const auto& spawn = ecs_->GetPool<common::SpawnPrefabComp>().Get(e);
        EXPECT_EQ(spawn.Prefab->Name(), "Prefabs/Barrier");
        // The spawn request names the entity it sits on and asks for it to be reused, so the
        // object is to share the entity that already holds its state.
        EXPECT_EQ(spawn.Entity, e);
        EXPECT_TRUE(spawn.ReuseEntity);
        EXPECT_EQ(spawn.Position, glm::vec3(0.0f));
        EXPECT_FALSE(spawn.UseScale);
      }
    }
    EXPECT_EQ(objects, 1);
    const auto requests = WaypointRequests();
    // This has to be an assertion that ends the test, since requests[0] is read below.
    ASSERT_EQ(static_cast<int>(requests.size()), c.requests);
    if (c.requests) {
      EXPECT_EQ(requests[0].Enable, c.enable);
      // The centre is the position that Entry writes under BlockWaypoints: x 4, y 0, z 9.
      EXPECT_EQ(requests[0].Center, glm::vec3(4, 0, 9));
      EXPECT_EQ(requests[0].Names, (std::vector<std::string>{"a", "b"}));
    }
    systems_->Destroy();
  }
  // The messages are not cleared between rows, so this one check covers the whole table.
  EXPECT_TRUE(errors_.empty());
}

// A template path that is refused or names nothing is reported with the entry's index; the
// entry neither spawns nor blocks, and the others are served.
TEST_F(WorldObjectsStateTest, ABadTemplatePathIsReportedAndNeitherSpawnsNorBlocks) {
  // The three entries have the same restrictions, which would spawn each of them, so only the path
  // can make a difference. Entry 1 climbs out of the resource root and entry 2 names a template
  // that is not found.
  Configure(("[" + Entry("Prefabs/Barrier", kFails, "[]") + "," +
             Entry("../outside/Barrier", kFails, "[]") + "," + Entry("Prefabs/None", kFails, "[]") +
             "]")
                .c_str());
  Start();
  int spawns = 0;
  for (int e : All()) spawns += Has<common::SpawnPrefabComp>(e) ? 1 : 0;
  EXPECT_EQ(spawns, 1);
  EXPECT_EQ(WaypointRequests().size(), 1u);
  // Both the field and the path must occur in the same message, which ties the reported index to
  // the right entry.
  auto reported = [&](const std::string& field, const std::string& path) {
    for (const std::string& e : errors_) {
      if (e.find(field) != std::string::npos && e.find(path) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(reported("WorldObjectsStateConfig.SpawnData[1].ResourcePath", "../outside/Barrier"));
  EXPECT_TRUE(reported("WorldObjectsStateConfig.SpawnData[2].ResourcePath", "Prefabs/None"));
  EXPECT_FALSE(reported("SpawnData[0]", "Prefabs/Barrier"));
  systems_->Destroy();
}

}  // namespace
