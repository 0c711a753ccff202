/*
 * Runs SpawnNpcSystem over a small test world and checks which spawn requests, sleeps and
 * destructions it leaves on entities. A test places a player, spawners or cars, starts the
 * systems, runs frames and then reads the components. No system started here consumes a
 * SpawnPrefabComp, so requests pile up from frame to frame and their number is the total spawned
 * so far. Pedestrian spawners and cars letting out passengers go through the same system, the cars
 * by way of a SpawnPassengersComp request.
 */
#include "gameplay/world/spawn_npc_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "../combat/combat_fixture.h"
#include "core/common/timer_systems.h"
#include "engine/scene/game_object.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/npc/panic_components.h"
#include "gameplay/vehicles/car_theft_components.h"

namespace {

using namespace tarnwell::core::ecs;
using common::DestroyComp;
using common::SleepComp;
using common::SpawnPrefabComp;
using engine::scene::GameObject;
using engine::scene::Ref;
using spawn::KeepLoadedComp;
using spawn::SpawnerComp;
using spawn::SpawnerData;
using spawn::SpawnNpcSystem;
using spawn::SpawnPassengersComp;

class SpawnNpcTest : public tarnwell::testing::CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    walker_ = GameObject::Create(scene_, "Walker");
    runner_ = GameObject::Create(scene_, "Runner");
  }
  // SpawnNpcSystem is added first on purpose: a sleep it gives is counted down by SleepSystem in
  // the same frame, so one second already reads 1 - 1/60 after a default frame. The despawn test
  // also fetches it as system 0.
  void StartSystems() { Start<SpawnNpcSystem, common::SleepSystem>(); }
  int Player(const glm::vec3& at = glm::vec3(0.0f)) {
    const int e = NewObjectEntity(at, "Player");
    Add<common::HumanComp>(e);
    Add<player::PlayerComp>(e);
    return e;
  }
  // The list holds one template of weight 1, so whatever is drawn the choice is walker_. Tests
  // that need another list overwrite Prefabs afterwards, before the first frame.
  int Spawner(const glm::vec3& at, int limit, const std::string& name = "Spawner") {
    const int e = NewObjectEntity(at, name);
    SpawnerData& data = Add<SpawnerComp>(e).SpawnerData;
    data.NpcCountLimit = limit;
    data.Prefabs = {{walker_, 1}};
    return e;
  }
  int Person(const glm::vec3& at) {
    const int e = NewObjectEntity(at, "Person");
    Add<common::HumanComp>(e);
    return e;
  }
  // These people have a HumanComp but no scene object: they raise the population that spawners
  // compare with their limit, without having a position of their own.
  void People(int n) {
    for (int i = 0; i < n; ++i) Add<common::HumanComp>(ecs_.NewEntity());
  }
  // The ids are copied out first, so deleting does not disturb a list that is being walked.
  // Without this, the player and crowd of one case would still count in the next.
  void ClearWorld() {
    std::vector<int> all;
    ecs_.GetAllEntities(all);
    for (int e : all) ecs_.DelEntity(e);
  }
  // Returns copies in filter order. The passengers test matches them by index against the expected
  // places, so it depends on that order being the order of creation.
  std::vector<SpawnPrefabComp> Requests() {
    std::vector<SpawnPrefabComp> out;
    for (int e : ecs_.Filter<engine::ecs::Inc<SpawnPrefabComp>>())
      out.push_back(Get<SpawnPrefabComp>(e));
    return out;
  }

  Ref<GameObject> walker_, runner_;
};

// The ring between the near and the far distance, both ends excluded; each spawn is a pooled
// copy at the spawner bound to its own new entity, and puts the spawner to sleep for a second.
TEST_F(SpawnNpcTest, SpawnersInsideTheOpenRingAskForAPooledPedestrian) {
  struct Case {
    float distance;
    bool spawns;
  };
  for (const Case c : {Case{25, false}, Case{30, true}, Case{50, false}}) {
    SCOPED_TRACE(c.distance);
    // Requests outlive their frame, so those of the previous case must go before this case is
    // counted.
    ecs_.GetPool<SpawnPrefabComp>().DelAll();
    const int spawner = Spawner({0, 0, c.distance}, 20);
    StartSystems();
    Player();
    Frame();
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), c.spawns ? 1u : 0u);
    EXPECT_EQ(Has<SleepComp>(spawner), c.spawns);
    // A case without a spawn leaves its spawner in the world. The one at 25 is still there when 30
    // is tested, but lies nearer than the ring and adds no request to the single one expected.
    if (!c.spawns) continue;
    const SpawnPrefabComp& r = requests[0];
    EXPECT_EQ(r.Prefab.Get(), walker_.Get());
    EXPECT_EQ(r.Position, glm::vec3(0, 0, c.distance));
    EXPECT_TRUE(r.ReuseEntity && r.UsePooling && !r.UseScale);
    // The request sits on the very entity it names as the one to reuse. Passengers differ: there
    // the request and the new person are on separate entities.
    EXPECT_TRUE(Has<SpawnPrefabComp>(r.Entity));
    EXPECT_FLOAT_EQ(Get<SleepComp>(spawner).Time, 1.0f - 1.0f / 60.0f);  // counted down once
    systems_->Destroy();
    ecs_.DelEntity(spawner);
  }
}

// The population before this frame's spawns is compared with each visited spawner's limit: the
// first full spawner ends the pass, and spawns of the frame do not count against later ones.
TEST_F(SpawnNpcTest, TheFirstFullSpawnerEndsThePass) {
  struct Case {
    int firstLimit;
    std::size_t requests;
  };
  // There are eight people besides the player. With a first limit of 8 the pass ends at once, and
  // even the second spawner with room for 20 makes nothing. With 9 all three spawn, the last one
  // too, whose limit is also 9 although two requests were already made in this frame. The case
  // depends on spawners being visited in the order they were created.
  for (const Case c : {Case{8, 0}, Case{9, 3}}) {
    SCOPED_TRACE(c.firstLimit);
    ClearWorld();
    Player();
    People(8);
    Spawner({30, 0, 0}, c.firstLimit);
    Spawner({0, 0, 30}, 20);
    Spawner({-30, 0, 0}, 9);
    StartSystems();
    Frame();
    EXPECT_EQ(Requests().size(), c.requests);
    systems_->Destroy();
  }
}

TEST_F(SpawnNpcTest, ASpawnerRestsASecondAfterSpawning) {
  Player();
  Spawner({30, 0, 0}, 20);
  StartSystems();
  std::vector<std::size_t> made;
  // The sleep goes 0.75, 0.5, 0.25, 0 over the first four frames. Quarters are exact in binary, so
  // it reaches zero without a rounding remainder. The spawner is visited before the sleep is
  // counted, hence it can spawn again in the fifth frame and not in the fourth, however short the
  // fifth is.
  for (double step : {0.25, 0.25, 0.25, 0.25, 0.01}) {
    Frame(step);
    made.push_back(Requests().size());
  }
  // Asleep from the first frame until its second has run out (at the end of the fourth frame).
  EXPECT_EQ(made, (std::vector<std::size_t>{1, 1, 1, 1, 2}));
}

TEST_F(SpawnNpcTest, PedestriansStrictlyBeyondTheDespawnDistanceAreDestroyed) {
  struct Case {
    float distance;
    bool keepLoaded;
    bool destroyed;
  };
  Player();
  std::vector<std::pair<int, Case>> people;
  // At exactly 50 a person stays, and a spawner at 50 makes nobody either, so the two rules do not
  // overlap at that distance. The person at 80 is far past it and is spared by KeepLoadedComp
  // alone.
  for (const Case c : {Case{50, false, false}, Case{50.05f, false, true}, Case{80, true, false}}) {
    const int e = Person({c.distance, 0, 0});
    if (c.keepLoaded) Add<KeepLoadedComp>(e);
    people.emplace_back(e, c);
  }
  StartSystems();
  Frame();
  for (const auto& [e, c] : people) {
    EXPECT_EQ(Has<DestroyComp>(e), c.destroyed) << c.distance;
  }
  EXPECT_EQ(dynamic_cast<SpawnNpcSystem&>(*systems_->GetAllSystems()[0]).Despawned(), 1);
}

// With a player at the origin both objects would be acted on: 30 lies in the spawn ring and 500 is
// far beyond the despawn distance. The test therefore shows that a missing player is not replaced
// by the origin.
TEST_F(SpawnNpcTest, WithoutAPlayerNothingSpawnsOrDespawns) {
  Spawner({30, 0, 0}, 20);
  const int far = Person({500, 0, 0});
  StartSystems();
  Frame();
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(Has<DestroyComp>(far));
}

TEST_F(SpawnNpcTest, TheWeightedChoiceWalksTheListDown) {
  SpawnerData data;
  data.Prefabs = {{walker_, 1}, {runner_, 3}};
  // Draws run from 1 to the sum of the weights, here 1 + 3 = 4. Draw 1 falls in the walker's
  // share, draws 2, 3 and 4 in the runner's. Passing the draw in keeps chance out of the test. An
  // empty list gives an empty reference.
  const GameObject* expected[] = {walker_.Get(), runner_.Get(), runner_.Get(), runner_.Get()};
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(SpawnNpcSystem::GetPrefab(data, r).Get(), expected[r - 1]) << r;
  }
  EXPECT_FALSE(SpawnNpcSystem::GetPrefab(SpawnerData{}, 1));
}

// A spawner that can never choose a template makes no request and is reported once, by name.
TEST_F(SpawnNpcTest, AMisconfiguredSpawnerIsReportedOnceAndSpawnsNothing) {
  struct Case {
    std::vector<spawn::PrefabData> prefabs;
    const char* says;
  };
  // The last list still sums to 2 - 1 = 1, so a check of the sum alone would accept it. That is
  // why a negative weight has a message of its own, with its value and index.
  const std::vector<Case> cases = {
      {{}, "no templates"},
      {{{walker_, 0}, {runner_, 0}}, "weights summing to 0"},
      {{{walker_, 2}, {runner_, -1}}, "a negative weight (-1) at Prefabs[1]"},
  };
  Player();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int s = Spawner({30, 0, 0}, 20, "Spawner " + std::to_string(i));
    Get<SpawnerComp>(s).SpawnerData.Prefabs = cases[i].prefabs;
  }
  StartSystems();
  Frame();
  // The second frame visits the same bad spawners again; the error count below must stay at one
  // per spawner.
  Frame();
  EXPECT_TRUE(Requests().empty());
  ASSERT_EQ(errors_.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_NE(errors_[i].find("'Spawner " + std::to_string(i) + "'"), std::string::npos);
    EXPECT_NE(errors_[i].find(cases[i].says), std::string::npos) << errors_[i];
  }
}

class PassengersTest : public SpawnNpcTest {
 protected:
  // The car stands away from the origin and is turned by 90° about the y axis, so that its forward
  // direction, +z at rest, becomes +x. Places computed without its position or rotation would miss
  // the expected ones.
  int Car(int count, std::vector<Ref<GameObject>> prefabs) {
    const int car = NewObjectEntity({10, 0, 20}, "Car");
    TransformOf(car).SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Add<car::CarComp>(car);
    auto& passengers = Add<car::passengers::CarPassengersComp>(car);
    passengers.count = count;
    passengers.prefabs = std::move(prefabs);
    return car;
  }
};

// Three passengers stand at 90° steps around the car, starting to its front left (the car faces
// +x, so its left is +z and its front +x); they are new copies, each on its own entity with its
// requests, and the car lets nobody out again.
TEST_F(PassengersTest, ACarLetsItsPassengersOutOnceAround) {
  const int car = Car(3, {walker_});
  // The 2.5 comes back as the time of the passengers' DisableAttackComp. The ragdoll time is taken
  // from the config instead, which is why it is set to a different number, 4.
  Add<SpawnPassengersComp>(car) = {true, true, 2.5f};
  config_.NpcRagDollTime = 4;
  Start<SpawnNpcSystem>();
  Frame();
  const glm::vec3 center(10, 0, 20);
  // Each place is 1.25 off on both axes: front left, front right, rear right. With three
  // passengers the rear left stays empty. The single template serves all three.
  const std::vector<glm::vec3> expected = {center + glm::vec3(1.25f, 0, 1.25f),
                                           center + glm::vec3(1.25f, 0, -1.25f),
                                           center + glm::vec3(-1.25f, 0, -1.25f)};
  const auto requests = Requests();
  ASSERT_EQ(requests.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const SpawnPrefabComp& r = requests[i];
    EXPECT_NEAR(glm::distance(r.Position, expected[i]), 0.0f, 1e-4f) << i;
    EXPECT_TRUE(r.ReuseEntity);
    EXPECT_FALSE(r.UsePooling);
    EXPECT_FALSE(Has<SpawnPrefabComp>(r.Entity));  // the request is on another entity
    // No SleepSystem runs in this test, so the zero-length sleep is still there to be read after
    // the frame.
    EXPECT_FLOAT_EQ(Get<SleepComp>(r.Entity).Time, 0.0f);
    EXPECT_TRUE(Has<npc::AddPanicComp>(r.Entity));
    EXPECT_FLOAT_EQ(Get<rag_doll::ActiveRagDollComp>(r.Entity).Time, 4.0f);
    EXPECT_FLOAT_EQ(Get<shoot::DisableAttackComp>(r.Entity).Time, 2.5f);
  }
  EXPECT_TRUE(Get<car::passengers::CarPassengersComp>(car).spawned);
  EXPECT_FALSE(Has<SpawnPassengersComp>(car));
  // The car is already marked as spawned, so a second request adds nobody, yet it must still be
  // removed or it would stay on the car.
  Add<SpawnPassengersComp>(car);
  Frame();
  EXPECT_EQ(Requests().size(), 3u);
  EXPECT_FALSE(Has<SpawnPassengersComp>(car));
}

TEST_F(PassengersTest, MissingTemplatesAreLoggedAndSkipped) {
  const int empty = Car(2, {});
  // One null template with a count of 2 logs its error twice, once per passenger.
  const int nulls = Car(2, {Ref<GameObject>()});
  const int none = NewObjectEntity({}, "Bus");
  Add<car::CarComp>(none);
  const int zero = Car(0, {walker_});
  for (int car : {empty, nulls, none, zero}) Add<SpawnPassengersComp>(car).AddPanic = false;
  Start<SpawnNpcSystem>();
  Frame();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(errors_, (std::vector<std::string>{
                         "Passengers prefab array is empty", "Passengers prefab array is empty",
                         "Passenger prefab is null", "Passenger prefab is null"}));
  for (int car : {empty, nulls, none, zero}) EXPECT_FALSE(Has<SpawnPassengersComp>(car));
  // The mark is set even when nobody came out, be it for a count of zero or for null templates, so
  // such a car counts as done.
  EXPECT_TRUE(Get<car::passengers::CarPassengersComp>(zero).spawned);
  EXPECT_TRUE(Get<car::passengers::CarPassengersComp>(nulls).spawned);
}

}  // namespace
