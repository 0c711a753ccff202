/*
 * Exercises the start of road traffic around the player and the requests that set its density,
 * close or reopen way points and clear an area. A request is a component on an entity of its own;
 * the system removes it once carried out, so a count of zero means handled and a count of one
 * means still waiting. Tests start just the system they need, run a frame, then read the package's
 * graph, the component pools and the scene objects.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_component.h"
#include "gameplay/world/traffic_control_systems.h"

namespace {

using namespace tarnwell::core::ecs;
using namespace tarnwell::core::ecs::traffic;
using engine::scene::GameObject;
using engine::scene::Ref;

// Both traffic systems over a scene world with the block fixture's package (two loops round a
// 60 m block, at most 20 vehicles) on an entity of its own.
class TrafficControlTest : public ::testing::Test {
 protected:
  // The package is filled but not started, so a test can look at it before and after the start. A
  // fixture that cannot be read, or lacks one of the two keys, throws here and fails the test
  // before its body runs.
  TrafficControlTest() {
    std::ifstream in(std::string(TARNWELL_TEST_FIXTURES) + "/traffic/block.lanes.json");
    const nlohmann::json j = nlohmann::json::parse(in);
    auto sedan = scene_.CreateTemplate("Sedan");
    sedan->AddComponent<engine::traffic::TrafficCar>();
    package_ =
        GameObject::Create(scene_, "Traffic")->AddComponent<engine::traffic::TrafficComponent>();
    package_->SetLanes(j.at("lanes").get<std::vector<engine::traffic::TrafficLane>>(),
                       j.at("crossings").get<std::vector<engine::traffic::TrafficCrossing>>());
    package_->SetVehicleTemplates({sedan});
    package_->SetMaxVehicleCount(20);
    trafficEntity_ = ecs_.NewEntity();
    ecs_.GetPool<TrafficComp>().Add(trafficEntity_).TrafficComponent = package_;
  }
  ~TrafficControlTest() override {
    // The check keeps a group that a test has already destroyed from being destroyed a second
    // time.
    if (systems_ && !systems_->IsDestroyed()) systems_->Destroy();
  }

  // Systems run in the order of the template arguments, and Initializer() expects its system to be
  // the first. The scene is injected between adding and Init because the initializer already
  // creates its follower during Init. A test that starts a second group calls Destroy on the first
  // one itself.
  template <class... S>
  void Start() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    (systems_->Add<S>(), ...);
    systems_->Inject(&scene_);
    systems_->Init();
  }
  void Frame() {
    scene_.Tick(1.0 / 60.0);
    systems_->Run();
  }
  // Fills in both the object and its transform, so that systems can find the entity's position
  // through its GameObjectComp.
  int Object(const glm::vec3& at, const char* name = "Object") {
    const int entity = ecs_.NewEntity();
    auto go = GameObject::Create(scene_, name);
    go->GetTransform().SetPosition(at);
    auto& record = ecs_.GetPool<common::GameObjectComp>().Add(entity);
    record.GameObject = go;
    record.Transform = Ref<engine::scene::Transform>(&go->GetTransform());
    return entity;
  }
  template <class T>
  T& Add(int entity) {
    return ecs_.GetPool<T>().Add(entity);
  }
  // The caller sets the fields through the returned reference before the next Frame, which is when
  // the request is read.
  template <class T>
  T& Request() {
    return Add<T>(ecs_.NewEntity());
  }
  template <class T>
  bool Has(int entity) {
    return ecs_.GetPool<T>().Has(entity);
  }
  template <class T>
  int Count() {
    return ecs_.Filter<engine::ecs::Inc<T>>().GetEntitiesCount();
  }
  // Also usable before the traffic has started: the graph is there as soon as the constructor has
  // run.
  bool PointEnabled(const char* name) const {
    const auto& graph = package_->Simulation()->Graph();
    return graph.Enabled(graph.Find(name));
  }
  GameObject* ObjectOf(int entity) {
    return ecs_.GetPool<common::GameObjectComp>().Get(entity).GameObject.Get();
  }
  InitializeTrafficSystem& Initializer() {
    return dynamic_cast<InitializeTrafficSystem&>(*systems_->GetAllSystems()[0]);
  }

  engine::scene::World scene_;
  engine::ecs::EcsWorld ecs_;
  std::unique_ptr<engine::ecs::EcsSystems> systems_;
  Ref<engine::traffic::TrafficComponent> package_;
  int trafficEntity_ = -1;
};

// The package starts once around the follower, which stands on the last player; the destroy
// step takes the follower with it, so a replayed level has one.
TEST_F(TrafficControlTest, TrafficStartsOnceAroundAFollowerOfTheLastPlayer) {
  Add<player::PlayerComp>(Object({5, 0, 5}, "First"));
  const int last = Object({-12, 0, 3}, "Last");
  Add<player::PlayerComp>(last);
  package_->SetDensity(0);  // no vehicles: the object count shows the follower alone
  // Counted after the players and the package object exist, so the follower is the one object that
  // can change it.
  const std::size_t before = scene_.ObjectCount();
  Start<InitializeTrafficSystem>();
  EXPECT_EQ(scene_.ObjectCount(), before + 1);
  const auto follower = Initializer().Follower();
  ASSERT_TRUE(follower);
  EXPECT_EQ(follower->GetGameObject().Name(), "TrafficCenter");
  // Init creates the follower but leaves the package alone; the start comes with the first frame,
  // when the follower is put on the player.
  EXPECT_FALSE(package_->Started());
  Frame();
  ASSERT_TRUE(package_->Started());
  EXPECT_TRUE(Has<TrafficInitializedComp>(trafficEntity_));
  EXPECT_EQ(follower->Position(), glm::vec3(-12, 0, 3));
  ObjectOf(last)->GetTransform().SetPosition({40, 0, -1});
  Frame();
  EXPECT_EQ(follower->Position(), glm::vec3(40, 0, -1));

  systems_->Destroy();
  // After Destroy the scene gets one tick to remove the follower, after which the reference to it
  // reads as empty.
  scene_.Tick(1.0 / 60.0);
  EXPECT_FALSE(follower);
  EXPECT_EQ(scene_.ObjectCount(), before);
  Start<InitializeTrafficSystem>();
  EXPECT_EQ(scene_.ObjectCount(), before + 1);
}

// The share of the maximum is clamped to 0..1 and rounded half to even.
TEST_F(TrafficControlTest, DensityIsAShareOfTheMaximumRoundedHalfToEven) {
  Start<TrafficControlSystem>();
  struct Case {
    float density;
    int vehicles;
  };
  // Two cases are true ties: 0.125 * 20 = 2.5 goes down to 2 and 0.375 * 20 = 7.5 goes up to 8.
  // Rounding halves upwards would give 3 for the first, and cutting off the fraction would give 7
  // for the second. The values 1.5 and -1 are clamped to 20 and 0 vehicles.
  for (const Case& c :
       {Case{1.5f, 20}, Case{0.125f, 2}, Case{0.375f, 8}, Case{-1.0f, 0}, Case{0.5f, 10}}) {
    Request<ChangeTrafficDensityComp>().Density = c.density;
    Frame();
    EXPECT_EQ(package_->Density(), c.vehicles) << "density " << c.density;
    EXPECT_EQ(Count<ChangeTrafficDensityComp>(), 0);
  }
}

// A by-names request made before the package started waits for it, then is carried out once.
TEST_F(TrafficControlTest, ByNamesRequestsWaitForTheStartThenRunOnce) {
  Start<TrafficControlSystem>();
  // Enable is left at its default, which closes the named points.
  auto& block = Request<ControlTrafficWaypointsByNamesComp>();
  block.Center = {0, 0, 30};
  block.Names = {"cw_n", "cw_ne"};
  // Several frames show that the waiting request is kept and has no effect yet, rather than being
  // dropped on the first try.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Count<ControlTrafficWaypointsByNamesComp>(), 1);
  EXPECT_TRUE(PointEnabled("cw_n"));

  // InitializeTrafficSystem is not running here, so the test starts the package by hand around an
  // object of its own.
  auto follower = GameObject::Create(scene_, "Follower");
  package_->StartTraffic(Ref<engine::scene::Transform>(&follower->GetTransform()));
  Frame();
  EXPECT_EQ(Count<ControlTrafficWaypointsByNamesComp>(), 0);
  EXPECT_FALSE(PointEnabled("cw_n"));
  EXPECT_FALSE(PointEnabled("cw_ne"));
  EXPECT_TRUE(PointEnabled("cw_e"));

  auto& open = Request<ControlTrafficWaypointsByNamesComp>();
  open.Enable = true;
  open.Names = {"cw_n"};
  Frame();
  EXPECT_TRUE(PointEnabled("cw_n"));
  // Reopening touches just the points that are named: cw_n opens and its neighbour from the first
  // request stays closed.
  EXPECT_FALSE(PointEnabled("cw_ne"));
}

// Car and pedestrian way points within the radius, boundary included, are disabled; enable-all
// brings back what its flags name and, whatever they say, every disabled spawner.
TEST_F(TrafficControlTest, AreaDisableAndEnableAll) {
  // The package is not started in this test. Unlike requests by name, area and enable-all requests
  // are carried out without waiting for the start.
  Start<TrafficControlSystem>();
  const int onEdge = Object({0, 0, 10}, "Edge");
  const int beyond = Object({0, 0, 10.01f}, "Beyond");
  for (int p : {onEdge, beyond}) Add<movement::WayPointComp>(p);
  auto& area = Request<DisableTrafficWaypointsOnAreaComp>();
  area.Center = {0, 0, 0};
  area.Radius = 10;
  area.Human = true;
  // Both area requests are handled in the same frame, each with its own flag and radius. The
  // walkers' point at 10.01 lies well inside these 27 but stays enabled, because this request is
  // for cars alone.
  auto& cars = Request<DisableTrafficWaypointsOnAreaComp>();
  cars.Center = {0, 0, 0};
  cars.Radius = 27;  // reaches ccw_s and ccw_n exactly, not cw_n at 30
  cars.Car = true;
  Frame();
  EXPECT_EQ(Count<DisableTrafficWaypointsOnAreaComp>(), 0);
  EXPECT_TRUE(ecs_.GetPool<movement::WayPointComp>().Get(onEdge).disabled);
  EXPECT_FALSE(ecs_.GetPool<movement::WayPointComp>().Get(beyond).disabled);
  EXPECT_FALSE(PointEnabled("ccw_s"));
  EXPECT_FALSE(PointEnabled("ccw_n"));
  EXPECT_TRUE(PointEnabled("cw_n"));

  // The spawner stands 100 away, outside both areas used above, as enabling has no radius. With
  // the flags off the closed points must stay closed while the spawner still loses its
  // DisableComp.
  const int spawner = Object({100, 0, 0}, "Spawner");
  Add<spawn::SpawnerComp>(spawner);
  Add<common::DisableComp>(spawner);
  Request<EnableAllTrafficWaypointsComp>();  // both flags off
  Frame();
  EXPECT_FALSE(Has<common::DisableComp>(spawner));
  EXPECT_TRUE(ecs_.GetPool<movement::WayPointComp>().Get(onEdge).disabled);
  EXPECT_FALSE(PointEnabled("ccw_s"));

  auto& all = Request<EnableAllTrafficWaypointsComp>();
  all.Car = all.Human = true;
  Frame();
  EXPECT_FALSE(ecs_.GetPool<movement::WayPointComp>().Get(onEdge).disabled);
  EXPECT_TRUE(PointEnabled("ccw_s"));
  EXPECT_EQ(Count<EnableAllTrafficWaypointsComp>(), 0);
}

// Clearing an area spares the player's car, inactive cars, the player and people kept loaded;
// the boundary is inside.
TEST_F(TrafficControlTest, ClearAreaKeepsThePlayersCar) {
  Start<TrafficControlSystem>();
  auto car = [&](const glm::vec3& at, bool active) {
    const int e = Object(at, "Car");
    Add<car::CarComp>(e);
    ObjectOf(e)->SetActive(active);
    return e;
  };
  const int driven = car({1, 0, 0}, true);
  const int onEdge = car({0, 0, 20}, true);
  const int parkedOff = car({2, 0, 0}, false);
  const int far = car({0, 0, 20.5f}, true);
  const int player = Object({1, 0, 0}, "Player");
  // The player is also a HumanComp standing inside the radius, so being spared has to come from
  // the PlayerComp. The car is recognised through the CarEntity of the player's InCarComp.
  Add<player::PlayerComp>(player);
  Add<common::HumanComp>(player);
  Add<car::InCarComp>(player).CarEntity = driven;
  auto human = [&](const glm::vec3& at) {
    const int e = Object(at, "Human");
    Add<common::HumanComp>(e);
    return e;
  };
  const int walker = human({0, 0, -20});
  const int kept = human({3, 0, 0});
  Add<spawn::KeepLoadedComp>(kept);
  const int outside = human({30, 0, 0});
  const int spawnerIn = Object({5, 0, 5}, "Spawner");
  const int spawnerOut = Object({50, 0, 5}, "Spawner");
  for (int s : {spawnerIn, spawnerOut}) Add<spawn::SpawnerComp>(s);

  auto& clear = Request<ClearTrafficOnAreaComp>();
  clear.Center = {0, 0, 0};
  clear.Radius = 20;
  clear.Car = clear.Human = clear.DisableSpawners = true;
  Frame();
  EXPECT_EQ(Count<ClearTrafficOnAreaComp>(), 0);
  // The three kinds are cleared in different ways: a car's object is switched off, a person gets a
  // DestroyComp and a spawner gets a DisableComp. The car and the walker at exactly 20 are both
  // taken, while the car at 20.5 is left.
  EXPECT_TRUE(ObjectOf(driven)->ActiveSelf());
  EXPECT_FALSE(ObjectOf(onEdge)->ActiveSelf());
  EXPECT_FALSE(ObjectOf(parkedOff)->ActiveSelf());
  EXPECT_TRUE(ObjectOf(far)->ActiveSelf());
  EXPECT_TRUE(Has<common::DestroyComp>(walker));
  for (int spared : {player, kept, outside}) EXPECT_FALSE(Has<common::DestroyComp>(spared));
  EXPECT_TRUE(Has<common::DisableComp>(spawnerIn));
  EXPECT_FALSE(Has<common::DisableComp>(spawnerOut));
}

}  // namespace
