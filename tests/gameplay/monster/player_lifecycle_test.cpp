#include "gameplay/monster/player_lifecycle_systems.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../ecs_scene_fixture.h"
#include "core/event_bus/bus_events.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/transform.h"
#include "engine/tasks/scheduler.h"
#include "gameplay/camera/camera_rig.h"

namespace {

using namespace tarnwell::core::ecs;
using common::DestroyComp;
using common::SpawnPrefabComp;
using movement::AgentFollowComp;
using movement::AgentPlayerFollowReassignComp;
using player::RespawnPlayerComp;
using player::RespawnType;

class RespawnTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void Start() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<player::CreatePlayerSystem>().Add<player::RespawnPlayerSystem>().Inject(
        &config_, &bus_, &scene_.GetTime());
    systems_->Init();
  }
  int SpawnPoint(const glm::vec3& at, float yaw) {
    const int point = NewObjectEntity(at, "Spawn");
    TransformOf(point).SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    Add<player::PlayerSpawnPointComp>(point);
    return point;
  }
  // What the spawn system does with a body request: the object at the requested pose.
  int ServeSpawn() {
    int body = -1;
    auto requests = ecs_.Filter<engine::ecs::Inc<SpawnPrefabComp>>();
    std::vector<int> served;
    for (int r : requests) {
      const SpawnPrefabComp s = Get<SpawnPrefabComp>(r);
      EXPECT_TRUE(s.ReuseEntity);
      body = s.Entity;
      auto go = engine::scene::GameObject::Create(scene_, "Body");
      go->GetTransform().SetPosition(s.Position);
      go->GetTransform().SetRotation(s.Rotation);
      auto& record = Add<common::GameObjectComp>(body);
      record.GameObject = go;
      record.Transform = engine::scene::Ref<engine::scene::Transform>(&go->GetTransform());
      served.push_back(r);
    }
    for (int r : served) ecs_.DelEntity(r);
    return body;
  }
  // What the destroy system does at the end of the frame.
  void DestroyRetired() {
    std::vector<int> gone;
    for (int e : ecs_.Filter<engine::ecs::Inc<DestroyComp>>()) gone.push_back(e);
    for (int e : gone) ecs_.DelEntity(e);
  }
  int Follower(int leader) {
    const int f = ecs_.NewEntity();
    Add<AgentFollowComp>(f).FollowEntity = ecs_.PackEntity(leader);
    return f;
  }
  bool Created() { return bus_.HasEventSingleton<events::CreatePlayerEvent>(); }
  void ClearEvents() { bus_.DestroyEventSingleton<events::CreatePlayerEvent>(); }
  int Requests() { return Count<RespawnPlayerComp>(); }

  tarnwell::core::configs::GameConfig config_;
};

TEST_F(RespawnTest, TheFirstBodyStandsAtTheFirstSpawnPointWithOneEvent) {
  SpawnPoint({3, 1, 4}, 90);
  SpawnPoint({50, 1, 50}, 0);
  Start();
  EXPECT_EQ(Requests(), 1);
  EXPECT_EQ(Count<items::new_state::UpdateItemsNewStateComp>(), 1);
  Frame();
  EXPECT_EQ(Requests(), 0);
  EXPECT_TRUE(Created());
  const int body = ServeSpawn();
  ASSERT_GE(body, 0);
  EXPECT_TRUE(Has<player::PlayerComp>(body));
  EXPECT_TRUE(Has<common::LookDirectionComp>(body));
  EXPECT_LT(glm::distance(TransformOf(body).Position(), glm::vec3(3, 1, 4)), 1e-5f);
  EXPECT_LT(glm::distance(TransformOf(body).Forward(), glm::vec3(1, 0, 0)), 1e-5f);
  ClearEvents();
  Frame();
  EXPECT_FALSE(Created()) << "one body, one event";
  EXPECT_EQ(Count<player::PlayerComp>(), 1);
  // No template is configured here: said once, by name.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("GameConfig.PlayerPrefab"), std::string::npos) << errors_[0];
}

TEST_F(RespawnTest, WithoutASpawnPointTheRequestWaitsAndTheDelayCountsDown) {
  Start();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Requests(), 1);
  EXPECT_FALSE(Created());
  SpawnPoint({0, 0, 0}, 0);
  Frame();
  EXPECT_EQ(Requests(), 0);
  ServeSpawn();
  // A request of 0.5 s is due in the frame in which the time reaches 0.5 s.
  Add<RespawnPlayerComp>(ecs_.NewEntity()) = {RespawnType::Death, 0.5f};
  for (int i = 0; i < 3; ++i) {
    Frame(0.125);
    EXPECT_EQ(Requests(), 1) << i;
  }
  Frame(0.125);
  EXPECT_EQ(Requests(), 0);
}

TEST_F(RespawnTest, ResurrectReplacesTheBodyWhereItLayAndRelinksOnlyItsLiveFollowers) {
  SpawnPoint({0, 0, 0}, 0);
  Start();
  Frame();
  const int old = ServeSpawn();
  TransformOf(old).SetPosition({10, 0, 20});
  TransformOf(old).SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
  const int follower = Follower(old);
  const int stranger = ecs_.NewEntity();
  const int stale = Follower(stranger);
  ecs_.DelEntity(stranger);
  const int attackable = NewObjectEntity({0, 0, 0}, "Target");
  Add<shoot::AttackableComp>(attackable);
  auto mark = engine::scene::GameObject::Create(scene_, "Mark");
  Add<battle::TargetMarkComp>(attackable).markObject = mark;
  Add<health::health_bar::HpBarComp>(attackable);
  Add<health::health_bar::HpBarUpdateComp>(attackable);
  Add<shoot::AttackTargetsComp>(old).Targets = {attackable, 77};
  ClearEvents();

  Add<RespawnPlayerComp>(ecs_.NewEntity()) = {RespawnType::Resurrect, 0};
  Frame();
  EXPECT_TRUE(Has<DestroyComp>(old));
  EXPECT_FALSE(Get<DestroyComp>(old).Delayed);
  EXPECT_EQ(Get<shoot::AttackTargetsComp>(old).Targets, std::vector<int>{77});
  EXPECT_FALSE(mark->ActiveSelf());
  EXPECT_TRUE(Get<health::health_bar::HpBarUpdateComp>(attackable).Hide);
  EXPECT_TRUE(Created());
  const int body = ServeSpawn();
  DestroyRetired();
  EXPECT_LT(glm::distance(TransformOf(body).Position(), glm::vec3(10, 0, 20)), 1e-5f);
  EXPECT_LT(glm::distance(TransformOf(body).Forward(), glm::vec3(-1, 0, 0)), 1e-5f);
  int leader = -1;
  ASSERT_TRUE(Get<AgentFollowComp>(follower).FollowEntity.Unpack(ecs_, leader));
  EXPECT_EQ(leader, body);
  EXPECT_FALSE(Has<AgentPlayerFollowReassignComp>(follower));
  EXPECT_FALSE(Has<AgentPlayerFollowReassignComp>(stale)) << "a stale follower is left alone";

  // Falling out: the request on the body itself, with a place to come back to.
  Add<player::ResurrectPosition>(body).Position = {5, 2, 5};
  Add<RespawnPlayerComp>(body) = {RespawnType::Resurrect, 0};
  Frame();
  const int third = ServeSpawn();
  DestroyRetired();
  EXPECT_LT(glm::distance(TransformOf(third).Position(), glm::vec3(5, 2, 5)), 1e-5f);
}

TEST_F(RespawnTest, DeathRetiresEveryBodyAndStartsAtTheFirstSpawnPoint) {
  SpawnPoint({7, 0, 7}, 0);
  Start();
  Frame();
  const int first = ServeSpawn();
  TransformOf(first).SetPosition({30, 0, 30});
  const int second = NewObjectEntity({40, 0, 40});
  Add<player::PlayerComp>(second);
  Add<RespawnPlayerComp>(ecs_.NewEntity()) = {RespawnType::Death, 0};
  Frame();
  EXPECT_TRUE(Has<DestroyComp>(first));
  EXPECT_TRUE(Has<DestroyComp>(second));
  const int body = ServeSpawn();
  EXPECT_LT(glm::distance(TransformOf(body).Position(), glm::vec3(7, 0, 7)), 1e-5f);
}

// The rig's cameras and the camera binding of new bodies.
class PlayerCameraTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    auto root = engine::scene::GameObject::Create(scene_, "Rig");
    rig_ = root->AddComponent<tarnwell::camera::CameraRig>();
    auto camera = [&](const char* name) {
      auto go = engine::scene::GameObject::Create(root->GetTransform(), name);
      return go->AddComponent<engine::camera::VirtualCamera>();
    };
    rig_->PlayerCamera = camera("Player");
    rig_->RagDollCamera = camera("RagDoll");
    rig_->WastedCamera = camera("Wasted");
    auto& follow = rig_->PlayerCamera->AddOrbitalFollow();
    follow.XDamping = 1;
    follow.YDamping = 2;
    follow.ZDamping = 3;
    follow.Heading.RecenterToTargetHeading.RecenteringTime = 4;
    follow.Heading.Value = 30;
    auto& composer = rig_->PlayerCamera->AddComposer();
    composer.HorizontalDamping = 5;
    composer.VerticalDamping = 6;
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<player::SetPlayerCameraSystem>().Inject(rig_.Get(), &bus_);
    systems_->Init();
  }
  int Body(const glm::vec3& at) {
    const int body = NewObjectEntity(at, "Body");
    Add<player::PlayerComp>(body);
    auto hips = engine::scene::GameObject::Create(TransformOf(body), "Hips");
    Add<rag_doll::RagDollComp>(body).Root =
        engine::scene::Ref<engine::scene::Transform>(&hips->GetTransform());
    return body;
  }
  // One frame with its tasks resumed afterwards, as the engine's frame does.
  void TaskFrame() {
    Frame();
    engine::tasks::Scheduler::Main().Tick(1.0f / 60, 1.0f / 60);
  }
  // x, y, z damping, recentring time, horizontal and vertical damping.
  std::vector<float> Dampings() {
    auto* f = rig_->PlayerCamera->GetOrbitalFollow();
    auto* c = rig_->PlayerCamera->GetComposer();
    return {f->XDamping,          f->YDamping,
            f->ZDamping,          f->Heading.RecenterToTargetHeading.RecenteringTime,
            c->HorizontalDamping, c->VerticalDamping};
  }
  engine::scene::Ref<tarnwell::camera::CameraRig> rig_;
};

TEST_F(PlayerCameraTest, ANewBodySnapsTheCameraAndTheDampingsComeBackOverTwoFrames) {
  rig_->WastedCamera->SetPriority(100);
  rig_->RagDollCamera->SetPriority(100);
  const int body = Body({4, 0, 9});
  TaskFrame();
  EXPECT_TRUE(Has<common::HasCameraComp>(body));
  EXPECT_EQ(rig_->PlayerCamera->Follow().Get(), &TransformOf(body));
  EXPECT_EQ(rig_->PlayerCamera->LookAt().Get(), &TransformOf(body));
  EXPECT_EQ(rig_->WastedCamera->LookAt().Get(), &TransformOf(body));
  EXPECT_EQ(rig_->RagDollCamera->Follow().Get(), &TransformOf(body));
  EXPECT_EQ(rig_->RagDollCamera->LookAt().Get(), Get<rag_doll::RagDollComp>(body).Root.Get());
  EXPECT_EQ(rig_->WastedCamera->Priority(), 0);
  EXPECT_EQ(rig_->RagDollCamera->Priority(), 0);
  EXPECT_FALSE(rig_->PlayerCamera->PreviousStateIsValid());
  EXPECT_LT(glm::distance(rig_->PlayerCamera->GetTransform().Position(), glm::vec3(4, 0, 9)),
            1e-5f);
  EXPECT_FLOAT_EQ(rig_->PlayerCamera->GetOrbitalFollow()->Heading.Value, 0.0f);
  // The frame's resumed tasks are the next frame's: the routine's first wait is still pending.
  EXPECT_EQ(Dampings(), (std::vector<float>{0, 0, 0, 0, 0, 0}));
  TaskFrame();
  EXPECT_EQ(Dampings(), (std::vector<float>{1, 2, 3, 0, 0, 0}));
  TaskFrame();
  EXPECT_EQ(Dampings(), (std::vector<float>{1, 2, 3, 4, 5, 6}));
}

TEST_F(PlayerCameraTest, WastedCameraWinsWhileTheGameIsOverEvenInABindingFrame) {
  bus_.NewEventSingleton<events::GameOverEvent>();
  Body({0, 0, 0});
  TaskFrame();
  EXPECT_EQ(rig_->WastedCamera->Priority(), 100);
  bus_.DestroyEventSingleton<events::GameOverEvent>();
  Body({1, 0, 0});
  TaskFrame();
  EXPECT_EQ(rig_->WastedCamera->Priority(), 0);
}

TEST_F(PlayerCameraTest, ACutsceneEndSnapsAgainAndASnapOutlivingItsCameraEndsQuietly) {
  const int body = Body({0, 0, 0});
  for (int i = 0; i < 3; ++i) TaskFrame();
  Add<tarnwell::core::ecs::input::InputComp>(body);
  TransformOf(body).SetPosition({20, 0, 0});
  bus_.NewEventSingleton<events::CutsceneEndEvent>();
  TaskFrame();
  bus_.DestroyEventSingleton<events::CutsceneEndEvent>();
  EXPECT_LT(glm::distance(rig_->PlayerCamera->GetTransform().Position(), glm::vec3(20, 0, 0)),
            1e-5f);
  EXPECT_EQ(Dampings()[0], 0.0f);
  scene_.DestroyImmediate(rig_->PlayerCamera->GetGameObject());
  TaskFrame();
  TaskFrame();
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
