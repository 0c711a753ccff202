/*
 * Checks enemy waves from the pure helpers up to the running systems. A score picks a stage, the
 * stage's spawners become entities, and each spawner places requests on navigation mesh found
 * along the edges of the camera's ground outline. Requests keep their spawner's id, and that id is
 * how live enemies are counted against the maximum. No system started here consumes the requests,
 * so they stay in the world and can be counted. The system tests need the mesh, the camera, the
 * stages and the player in place before StartSpawner.
 */
#include "gameplay/police/enemy_spawn_system.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "../combat/combat_fixture.h"
#include "core/common/camera_projection_data.h"
#include "core/event_bus/score_events.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_system.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/random.h"
#include "gameplay/police/enemy_spawn_points.h"
#include "tests/engine/nav/nav_fixture.h"

namespace {

using namespace tarnwell::core::ecs;
using namespace tarnwell::core::ecs::enemies;
using engine::scene::GameObject;
using tarnwell::core::configs::EnemiesSpawnData;
using tarnwell::core::configs::EnemySpawnerConfig;

EnemiesSpawnData Stage(int score, std::vector<EnemySpawnerConfig> spawners = {}) {
  EnemiesSpawnData stage;
  stage.RequiredScore = score;
  stage.SpawnMargin = 2;
  stage.SpawnersConfig = std::move(spawners);
  return stage;
}

// Each path becomes one PrefabsData entry, so an empty list gives the spawner with no prefabs that
// the configuration check must reject.
EnemySpawnerConfig Spawner(int max, float delay, std::vector<std::string> prefabs) {
  EnemySpawnerConfig spawner;
  spawner.MaxEnemiesCount = max;
  spawner.Delay = delay;
  for (auto& p : prefabs) spawner.PrefabsData.push_back({p});
  return spawner;
}

TEST(EnemyStages, TheLastStageTheScoreReachesIsChosen) {
  const std::vector<EnemiesSpawnData> stages = {Stage(100), Stage(500), Stage(2000)};
  // Reaching a stage's score exactly is enough, while 99.9 is not rounded up to 100. The result is
  // an index into the list, with -1 for no stage, which an empty list gives as well.
  const std::pair<float, int> cases[] = {{0, -1},  {99.9f, -1}, {100, 0},  {499, 0},
                                         {500, 1}, {1999, 1},   {2000, 2}, {1e6f, 2}};
  for (const auto& [score, stage] : cases) EXPECT_EQ(ChooseStage(stages, score), stage) << score;
  EXPECT_EQ(ChooseStage({}, 1000), -1);
}

TEST(EnemyStages, TheCheckNamesEachBadFieldAndLeavesOutWhatCannotBeUsed) {
  tarnwell::core::configs::EnemiesConfig config;
  EXPECT_EQ(EnemiesSpawnSystem::CheckConfig(config, [](const std::string&) { return ""; }),
            std::vector<std::string>{"EnemiesConfig.SpawData is empty"});

  // Stage 1 holds a spawner without prefabs, one with a good and a bad prefab, and one with only a
  // bad prefab. The check edits the configuration in place, so just the middle spawner survives,
  // with its good prefab.
  config.SpawData = {Stage(0, {Spawner(1, 1, {"Prefabs/Officer"})}),
                     Stage(10, {Spawner(1, 1, {}), Spawner(1, 1, {"Prefabs/Officer", "Nope"}),
                                Spawner(1, 1, {"Nope"})})};
  const auto faults = EnemiesSpawnSystem::CheckConfig(config, [](const std::string& path) {
    return path == "Nope" ? std::string("not found") : std::string();
  });
  // Indices refer to the configuration as it was written: the last spawner is still reported as
  // [2] although [0] is dropped as well.
  const std::vector<std::string> expected = {
      "EnemiesConfig.SpawData[1].SpawnersConfig[0].PrefabsData is empty",
      "EnemiesConfig.SpawData[1].SpawnersConfig[1].PrefabsData[1].Prefab 'Nope' does not "
      "resolve: not found",
      "EnemiesConfig.SpawData[1].SpawnersConfig[2].PrefabsData[0].Prefab 'Nope' does not "
      "resolve: not found"};
  EXPECT_EQ(faults, expected);
  ASSERT_EQ(config.SpawData[1].SpawnersConfig.size(), 1u);
  EXPECT_EQ(config.SpawData[1].SpawnersConfig[0].PrefabsData.size(), 1u);
  EXPECT_EQ(config.SpawData[0].SpawnersConfig.size(), 1u);
}

TEST(EnemySpawnCorners, AFlatCameraGivesTheOriginForTheCornersAboveTheHorizon) {
  engine::scene::World scene;
  scene.Scenes().CreateScene("Level");
  auto go = GameObject::Create(scene, "Camera");
  go->GetTransform().SetPosition({10, 2, 0});  // looking along +z, level with the ground
  auto camera = go->AddComponent<engine::render::Camera>();
  // A margin of 0 gives the bare ground hits. Indices 0 and 3 are the bottom corners, 1 and 2 the
  // top ones, whose rays never come down to the ground when the camera is level.
  const auto bare = GetWorldSpaceSpawnCorners(camera.Get(), 0);
  EXPECT_EQ(bare[1], glm::vec3(0));
  EXPECT_EQ(bare[2], glm::vec3(0));
  EXPECT_NEAR(bare[0].y, 0.0f, 1e-4f);  // the bottom corners meet the ground ahead
  EXPECT_GT(bare[0].z, 0.0f);

  const auto pushed = GetWorldSpaceSpawnCorners(camera.Get(), 3);
  // The margin moves a corner away from the average of all four. Corner 1 is at the origin, so its
  // direction is minus the centre and it ends up 3 from where it was.
  const glm::vec3 centre = (bare[0] + bare[1] + bare[2] + bare[3]) / 4.0f;
  EXPECT_NEAR(glm::distance(pushed[1], glm::vec3(0)), 3.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(glm::normalize(pushed[1]), glm::normalize(-centre)), 1.0f, 1e-4f);
  EXPECT_EQ(GetWorldSpaceSpawnCorners(nullptr, 3)[0], glm::vec3(0));  // all at the centre
}

// Spawn point search and the spawn system over a small baked mesh: a ground of area 0 and street
// strips of area 3.
class EnemyWavesTest : public tarnwell::testing::CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    scene_.GetResources().SetRoot(TARNWELL_TEST_FIXTURES "/waves");
    // Every prefab file under the root loads as a bare template: the tests need paths that
    // resolve, not real enemies.
    scene_.GetResources().RegisterLoader<GameObject>(
        {".prefab.json"}, [](const engine::scene::Resources::LoadRequest& request) {
          auto go = request.world.CreateTemplate("Template");
          return engine::scene::Ref<engine::scene::Object>(go.Get());
        });
    config_.EnemiesConfig.MaxIterations = 8;
    config_.EnemiesConfig.NavmeshMaxSearchDistance = 1;
  }
  void Bake(std::vector<engine::nav::NavMeshBuildSource> sources) {
    engine::nav::NavMeshBuildSettings settings = nav_test::SmallSettings();
    settings.cellSize = 0.5f;  // coarse: the test looks at metres, not at the mesh's detail
    // Replaces the mesh set before, which lets one test move its street strip by baking again.
    engine::nav::NavSystem::For(scene_).SetNavMeshData(
        engine::nav::NavMeshData::Build(sources, settings));
  }
  // A camera 30 m up looking straight down on the origin.
  void TopCamera() {
    auto go = GameObject::Create(scene_, "Camera");
    go->GetTransform().SetPosition({0, 30, 0});
    // A quarter turn about x takes forward from +z to straight down and up to +z, so the top of
    // the view lies towards +z on the ground.
    go->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    camera_ = go->AddComponent<engine::render::Camera>();
  }
  void StartSpawner() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    // Order matters: the spawner runs before the timer system, so an enemy whose time runs out in
    // one frame frees its place only in the next.
    systems_->Add<EnemiesSpawnSystem>();
    systems_->Add<DontCountEnemiesTimerSystem>();
    // The camera pointer is taken as it is now, so TopCamera has to run earlier.
    systems_->Inject(&config_, &bus_, &scene_.GetTime(), &scene_, camera_.Get());
    systems_->Init();
  }
  int Player(float score) {
    const int e = NewObjectEntity({0, 0, 0}, "Player");
    Add<player::PlayerComp>(e);
    Add<vulkrag::SizeDataComp>(e).ScoreOnStage = score;
    return e;
  }
  std::vector<int> Spawners() { return ecs_.Filter<engine::ecs::Inc<EnemiesSpaner>>().Entities(); }
  // Matches entities that hold both components, so an enemy that has lost its spawner id no longer
  // shows up here.
  std::vector<int> Requests() {
    return ecs_.Filter<engine::ecs::Inc<common::SpawnPrefabComp, EnemySpawnerIdComp>>().Entities();
  }

  engine::scene::Ref<engine::render::Camera> camera_;
};

TEST_F(EnemyWavesTest, PointsLandOnlyOnTheSpawnAreaAndNeverFromTheLeftEdge) {
  // Strips of area 3 under the left edge (x = -5) and the right edge (x = 5) of the outline.
  const std::vector<glm::vec3> corners = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
  Bake({nav_test::BoxSource({-10, -1, -10}, {10, 0, 10}),
        nav_test::BoxSource({-6, 0, -2}, {-4, 0.05f, 2}, 3)});
  // A fixed seed makes the random picks repeat from run to run.
  engine::scene::Random random(7);
  const SpawnPointSearch search{200, 1.0f};
  glm::vec3 point;
  EXPECT_FALSE(TryFindSpawnPointAroundPosition({1, 0, 1}, corners, search, random, point));
  // After a failed search the output holds the position that was passed in.
  EXPECT_EQ(point, glm::vec3(1, 0, 1));

  Bake({nav_test::BoxSource({-10, -1, -10}, {10, 0, 10}),
        nav_test::BoxSource({4, 0, -2}, {6, 0.05f, 2}, 3)});
  int found = 0;
  for (int i = 0; i < 50; ++i) {
    // Eight tries do not always reach the strip, so a miss is skipped and only a minimum number of
    // hits is required below.
    if (!TryFindSpawnPointAroundPosition({0, 0, 0}, corners, {8, 1.0f}, random, point)) continue;
    ++found;
    // The strip spans x from 4 to 6 and z from -2 to 2; the bounds allow 0.1 more for the coarse
    // mesh.
    EXPECT_GE(point.x, 3.9f);
    EXPECT_LE(point.x, 6.1f);
    EXPECT_LE(std::abs(point.z), 2.1f);
  }
  EXPECT_GT(found, 10);
  EXPECT_FALSE(TryFindSpawnPointAroundPosition({0, 0, 0}, {corners.data(), 1}, search, random,
                                               point));  // one corner makes no edge
}

TEST_F(EnemyWavesTest, SpawnersKeepTheirCountAndCountOnlyTheirOwnLiveEnemies) {
  Bake({nav_test::BoxSource({-40, -1, -40}, {40, 0, 40}, 3)});
  TopCamera();
  config_.EnemiesConfig.SpawData = {Stage(
      0, {Spawner(2, 0, {"Prefabs/Officer", "Prefabs/Car"}), Spawner(0, 0, {"Prefabs/Car"})})};
  Player(0);
  StartSpawner();
  // With no delay the first spawner could act in each of the five frames, so stopping at two
  // requests shows its maximum at work.
  for (int i = 0; i < 5; ++i) Frame(0.1);
  ASSERT_EQ(Spawners().size(), 2u);
  const int full = Spawners()[0];
  auto requests = Requests();
  ASSERT_EQ(requests.size(), 2u);  // the second spawner may keep none
  for (int e : requests) {
    EXPECT_EQ(Get<EnemySpawnerIdComp>(e).Id, full);
    const auto& request = Get<common::SpawnPrefabComp>(e);
    EXPECT_TRUE(request.ReuseEntity);
    EXPECT_FALSE(request.UsePooling);
    // The request names its own entity for reuse, so the spawned enemy will keep the spawner id
    // and go on being counted.
    EXPECT_EQ(request.Entity, e);
    EXPECT_TRUE(request.Prefab);
    EXPECT_NEAR(request.Position.y, 0.0f, 0.2f);
  }
  // The corners of the last attempt: the ground under the view, pushed out by the margin.
  EXPECT_LT(common::CameraProjectionData::SpawnCorners[0].x, -15.0f);
  EXPECT_GT(common::CameraProjectionData::SpawnCorners[2].z, 15.0f);

  // A dead enemy and one whose do-not-count time runs out free their places.
  Add<death::DeadComp>(requests[0]);
  // 0.15 falls to 0.05 in the first frame and below zero in the second, when the mark appears; the
  // spawner can use the place in the third.
  Add<DontCountEnemyTimerComp>(requests[1]).Time = 0.15f;
  Frame(0.1);
  EXPECT_FALSE(Has<EnemySpawnerIdComp>(requests[0]));
  EXPECT_FALSE(Has<DontCountEnemyComp>(requests[1]));
  Frame(0.1);
  EXPECT_TRUE(Has<DontCountEnemyComp>(requests[1]));
  EXPECT_TRUE(Has<DontCountEnemyTimerComp>(requests[1]));
  Frame(0.1);
  const auto counted =
      ecs_.Filter<engine::ecs::Inc<EnemySpawnerIdComp>, engine::ecs::Exc<DontCountEnemyComp>>();
  // Both originals are out of the count, one without its id and one marked, so these two are their
  // replacements.
  EXPECT_EQ(counted.GetEntitiesCount(), 2);
  // The two old requests were never consumed: 2 old + 2 new = 4.
  EXPECT_EQ(Count<common::SpawnPrefabComp>(), 4);
}

TEST_F(EnemyWavesTest, TenScoreChangesInASecondGiveOneChoiceASecondAndAFrameLater) {
  Bake({nav_test::BoxSource({-40, -1, -40}, {40, 0, 40}, 3)});
  TopCamera();
  // The stages differ in their number of spawners, so that number tells which one is in force; it
  // also shows that the old spawner is removed, or there would be 3. A maximum of 0 keeps requests
  // out of the test.
  config_.EnemiesConfig.SpawData = {
      Stage(50, {Spawner(0, 100, {"Prefabs/Officer"})}),
      Stage(100, {Spawner(0, 100, {"Prefabs/Officer"}), Spawner(0, 100, {"Prefabs/Car"})})};
  const int player = Player(10);
  StartSpawner();
  // A sixteenth is exact in binary, so 16 frames add up to one second without rounding error.
  constexpr double kStep = 1.0 / 16;
  Frame(kStep);
  EXPECT_TRUE(Spawners().empty());  // below the first stage: nothing chosen, nothing kept
  Get<vulkrag::SizeDataComp>(player).ScoreOnStage = 60;
  // The event is present for a single frame and then destroyed by hand, as nothing else in the
  // test removes it.
  bus_.NewEventSingleton<vulkrag::ScoreChangedEvent>();
  Frame(kStep);
  bus_.DestroyEventSingleton<vulkrag::ScoreChangedEvent>();
  for (int i = 0; i < 16; ++i) Frame(kStep);
  ASSERT_EQ(Spawners().size(), 1u);  // exactly 60 (50) in the first stage

  Get<vulkrag::SizeDataComp>(player).ScoreOnStage = 100;  // exactly the second stage's score
  int chosenAt = -1;
  for (int frame = 1; frame <= 40; ++frame) {
    // Events keep arriving in frames 1 to 10. If each restarted the wait, the choice would come
    // about frame 26 instead of 17.
    if (frame <= 10) bus_.NewEventSingleton<vulkrag::ScoreChangedEvent>();
    Frame(kStep);
    bus_.DestroyEventSingleton<vulkrag::ScoreChangedEvent>();
    if (chosenAt < 0 && Spawners().size() == 2u) chosenAt = frame;
  }
  EXPECT_EQ(chosenAt, 17);  // the 16 frames of the second, then the choice
  // Chosen once: the new spawners tried in their first frame and count down since.
  for (int s : Spawners()) EXPECT_FLOAT_EQ(Get<EnemiesSpaner>(s).Delay, 100 - 23 * kStep);
}

}  // namespace
