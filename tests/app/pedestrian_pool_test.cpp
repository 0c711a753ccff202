#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/component_types.h"
#include "core/common/destroy_systems.h"
#include "core/common/prefab_factory.h"
#include "core/common/spawn_system.h"
#include "core/common/timer_systems.h"
#include "core/config/game_config.h"
#include "core/config/scene_config.h"
#include "core/mono_links/mono_entity.h"
#include "core/pooling/pooling_system.h"
#include "core/services/service_locator.h"
#include "engine/anim/animator.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material_asset.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/npc/panic_components.h"
#include "gameplay/physics/activate_ragdoll_system.h"
#include "gameplay/physics/ragdoll_system.h"
#include "gameplay/world/spawn_npc_system.h"
#include "tests/app/template_world.h"
#include "tests/engine/nav/nav_fixture.h"

namespace tarnwell::app {
namespace {

using namespace tarnwell::core::ecs;
using engine::scene::GameObject;
using engine::scene::Ref;

// A spawner of the shipped pedestrian on walkable ground, with the runner's spawn, ragdoll, sleep
// and destroy systems, and a player moved by the test.
class PedestrianPool : public TemplateWorld {
 protected:
  void SetUp() override {
    MakeWorld();
    MakeEcs();
    nav_test::BakeFloor(*world_);
    AddGround(40);
    auto holder = GameObject::Create(*world_, "Factory");
    auto factory = holder->AddComponent<common::PrefabFactory>();
    factory->SetWorld(ecs_.get());
    sceneConfig_ = holder->AddComponent<core::configs::SceneConfig>();
    sceneConfig_->PrefabFactory = factory;
    prefab_ = world_->GetResources().Load<GameObject>("Prefabs/People/Pedestrian_0");
    ASSERT_TRUE(prefab_);
    player_ = Object({30, 0, 0});
    ecs_->GetPool<player::PlayerComp>().Add(player_);
  }
  void AddSpawner(const glm::vec3& at, int limit) {
    auto& data = ecs_->GetPool<spawn::SpawnerComp>().Add(Object(at)).SpawnerData;
    data.NpcCountLimit = limit;
    data.Prefabs = {{prefab_, 1}};
  }
  // The runner's spawn, ragdoll, sleep and destroy systems, in its order.
  void StartSystems() {
    systems_->Add<spawn::SpawnNpcSystem>()
        .Add<common::SpawnSystem>()
        .Add<rag_doll::RagDollSystem>()
        .Add<common::SleepSystem>()
        .Add<rag_doll::ActivateRagDollSystem>()
        .Add<common::DestroySystemOf<shoot::AttackTargetsComp>>();
    systems_->Inject(&config_, sceneConfig_.Get(), &world_->GetTime(), world_.get());
    systems_->Init();
  }
  int Object(const glm::vec3& at) {
    const int e = ecs_->NewEntity();
    auto go = GameObject::Create(*world_, "Object");
    go->GetTransform().SetPosition(at);
    auto& record = ecs_->GetPool<common::GameObjectComp>().Add(e);
    record.GameObject = go;
    record.Transform = Ref<engine::scene::Transform>(&go->GetTransform());
    return e;
  }
  void MovePlayer(const glm::vec3& to) {
    ecs_->GetPool<common::GameObjectComp>().Get(player_).Transform->SetPosition(to);
  }
  // The one pedestrian: its entity, or -1.
  int Person() {
    int found = -1;
    auto people = ecs_->Filter<engine::ecs::Inc<common::HumanComp, common::GameObjectComp>>();
    for (int e : people) found = e;
    return found;
  }
  int People() {
    return ecs_->Filter<engine::ecs::Inc<common::HumanComp>, engine::ecs::Exc<player::PlayerComp>>()
        .GetEntitiesCount();
  }
  GameObject* ObjectOf(int e) {
    return ecs_->GetPool<common::GameObjectComp>().Get(e).GameObject.Get();
  }
  bool BonesPhysical(int e) {
    for (const auto& body : ecs_->GetPool<rag_doll::RagDollComp>().Get(e).Rigidbodies) {
      if (!body->IsKinematic()) return true;
    }
    return false;
  }

  Ref<core::configs::SceneConfig> sceneConfig_;
  core::configs::GameConfig config_;
  Ref<GameObject> prefab_;
  int player_ = -1;
};

// A pedestrian left behind mid-fall, panicking and walking away goes back to the pool; spawned
// again, the same body stands where the spawner is, in the crowd with no path, no panic, no
// ragdoll and its animator at the start.
TEST_F(PedestrianPool, APersonTakenAgainFromThePoolStartsAfresh) {
  AddSpawner({2, 0, 1}, 1);
  StartSystems();
  Frames(3);
  const int first = Person();
  ASSERT_GE(first, 0);
  GameObject* body = ObjectOf(first);
  auto* nav = body->GetComponent<engine::nav::NavMeshAgent>().Get();
  auto* animator = body->GetComponent<engine::anim::Animator>().Get();
  ASSERT_TRUE(nav && animator);
  ASSERT_TRUE(nav->IsOnNavMesh());
  ASSERT_TRUE(nav->SetDestination({-8, 0, -8}));
  animator->SetFloat(engine::anim::StringToHash("Forward&Back"), 1.0f);
  ecs_->GetPool<npc::PanicComp>().Add(first).Time = 8;
  auto& knock = ecs_->GetPool<rag_doll::ActiveRagDollComp>().Add(first);
  knock = {false, 20, {1, 0, 0}, 30};
  Frames(20);
  ASSERT_TRUE(BonesPhysical(first));
  ASSERT_FALSE(animator->Enabled());

  MovePlayer({100, 0, 0});
  Frames(2);
  EXPECT_FALSE(body->ActiveSelf());
  EXPECT_EQ(Person(), -1);

  MovePlayer({30, 0, 0});
  Frames(70);  // the spawner's rest, then the spawn and the ragdoll's settling
  const int again = Person();
  ASSERT_GE(again, 0);
  EXPECT_EQ(ObjectOf(again), body) << "the body comes from the pool";
  EXPECT_FALSE(ecs_->GetPool<npc::PanicComp>().Has(again));
  EXPECT_FALSE(ecs_->GetPool<rag_doll::ActiveRagDollComp>().Has(again));
  EXPECT_FALSE(BonesPhysical(again));
  EXPECT_TRUE(animator->Enabled());
  EXPECT_EQ(animator->GetFloat(engine::anim::StringToHash("Forward&Back")), 0.0f);
  EXPECT_TRUE(nav->IsOnNavMesh());
  EXPECT_FALSE(nav->HasDestination());
  const glm::vec3 at = body->GetTransform().Position();
  EXPECT_LT(glm::length(glm::vec2(at.x - 2, at.z - 1)), 0.5f);
}

// The player walks between two groups of spawners ten times: each group fills up while the
// player stands by it and empties once the player leaves, and every return leaves the world as
// the first did, its people all drawn from a pool no larger than the most ever alive at once.
TEST_F(PedestrianPool, WalkingBetweenTwoSpawnerGroupsLeavesNothingBehind) {
  config_.DisableSpawnerDistance = 1;
  config_.EnableSpawnerDistance = 10;
  config_.DespawnDistance = 10;
  for (float x : {-6.0f, 6.0f}) {
    for (float z : {-3.0f, 0.0f, 3.0f}) AddSpawner({x, 0, z}, 6);
  }
  StartSystems();
  const int poolKey = prefab_->GetComponent<mono_links::MonoEntity>()->GetInstanceID();
  int peak = 0;
  auto stay = [&](float x) {
    MovePlayer({x, 0, 0});
    for (int i = 0; i < 150; ++i) {
      Frames(1);
      peak = std::max(peak, People());
    }
  };
  struct Counts {
    int entities;
    std::size_t objects;
    bool operator==(const Counts&) const = default;
  };
  auto now = [&] {
    return Counts{ecs_->GetEntitiesCount(),
                  world_->FindObjectsOfType<engine::scene::Transform>(true).size()};
  };
  Counts first{};
  for (int trip = 0; trip < 10; ++trip) {
    stay(-12);
    ASSERT_EQ(People(), 6) << "trip " << trip;
    const Counts back = now();
    if (trip == 0) first = back;
    EXPECT_EQ(back.entities, first.entities) << "trip " << trip;
    EXPECT_EQ(back.objects, first.objects) << "trip " << trip;
    EXPECT_LE(static_cast<int>(pooling::PoolingSystem::IdleCount(poolKey)) + People(), peak)
        << "trip " << trip;
    stay(12);
    ASSERT_EQ(People(), 6) << "trip " << trip;
  }
  EXPECT_EQ(peak, 6);
}

}  // namespace
}  // namespace tarnwell::app
