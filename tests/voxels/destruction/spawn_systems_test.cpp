/*
 * Runs the trigger and spawn systems against a small ECS world and checks what they leave in the
 * component pools. A test binds scene objects to entities, adds the components that give them a
 * role, raises trigger events as entities of their own and calls Run. Results are read from the
 * body's kinematic flag, from the per-entity counter, or from the number of spawn requests in the
 * world. The scene, world and system list belong to the fixture, so each test starts with an empty
 * world.
 */
#include "voxels/destruction/spawn_systems.h"

#include <gtest/gtest.h>

#include "core/mono_links/mono_entity.h"
#include "engine/ecs/ecs_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "voxels/engine/fracture/voxels_fracture_object.h"

namespace tarnwell::core::ecs::destruction {
namespace {

using engine::scene::GameObject;
using engine::scene::Ref;
using physics::events::OnTriggerEnterEvent;
using physics::events::OnTriggerExitEvent;
using quillast::voxel_engine::destructions::VoxelsFractureObject;

class SpawnSystemsTest : public ::testing::Test {
 protected:
  SpawnSystemsTest() {
    // The one-frame event types are registered behind the three systems, so events a test raises
    // before Run are there for the systems to read in that Run.
    systems_.Add<PhysicsTriggerSystem>()
        .Add<SpawnOnDestructionSystem>()
        .Add<SpawnOnTriggerSystem>()
        .OneFrame<OnTriggerEnterEvent>()
        .OneFrame<OnTriggerExitEvent>()
        .Inject()
        .Init();
  }
  ~SpawnSystemsTest() override { systems_.Destroy(); }

  Ref<mono_links::MonoEntity> Bind(const char* name) {
    auto go = GameObject::Create(scene_, name);
    auto mono = go->AddComponent<mono_links::MonoEntity>();
    mono->Make(ecs_, ecs_.NewEntity());
    auto& object = ecs_.GetPool<common::GameObjectComp>().Add(mono->Entity());
    object.GameObject = go;
    object.Transform = Ref<engine::scene::Transform>(&go->GetTransform());
    return mono;
  }
  template <class Event>
  void Trigger(const Ref<mono_links::MonoEntity>& zone, const Ref<mono_links::MonoEntity>& other) {
    // Each event gets a fresh entity, so a test can raise several of one type, even for the same
    // pair, before a single Run.
    auto& event = ecs_.GetPool<Event>().Add(ecs_.NewEntity());
    event.SenderMonoEntity = zone;
    event.ColliderMonoEntity = other;
  }
  int Spawns() {
    return ecs_.Filter<engine::ecs::Inc<common::SpawnPrefabComp>>().GetEntitiesCount();
  }

  // Order matters: systems_ is built with a reference to ecs_, so ecs_ must be declared first. The
  // destructor body calls Destroy while all three members are still alive.
  engine::scene::World scene_;
  engine::ecs::EcsWorld ecs_;
  engine::ecs::EcsSystems systems_{ecs_};
};

TEST_F(SpawnSystemsTest, TwoWakeZonesKeepADestructibleDynamicUntilBothLeft) {
  auto zoneA = Bind("ZoneA");
  auto zoneB = Bind("ZoneB");
  auto plain = Bind("NotAZone");
  for (auto& zone : {zoneA, zoneB}) ecs_.GetPool<PhysicsTriggerComp>().Add(zone->Entity());
  auto prop = Bind("Prop");
  ecs_.GetPool<DestructibleComp>().Add(prop->Entity());
  auto body = prop->GetGameObject().AddComponent<engine::physics::Rigidbody>();
  body->SetKinematic(true);
  auto bodiless = Bind("Bodiless");
  ecs_.GetPool<DestructibleComp>().Add(bodiless->Entity());

  // The sender has no PhysicsTriggerComp, so entering it must not wake the body.
  Trigger<OnTriggerEnterEvent>(plain, prop);
  systems_.Run();
  EXPECT_TRUE(body->IsKinematic());
  // An exit without a recorded entry does nothing.
  Trigger<OnTriggerExitEvent>(zoneA, prop);
  systems_.Run();
  EXPECT_FALSE(ecs_.GetPool<PhysicsCounterComp>().Has(prop->Entity()));

  struct Step {
    bool enter;
    Ref<mono_links::MonoEntity> zone;
    bool kinematic;
  };
  // The prop is inside 1, 2, 1 and then 0 zones. Leaving zoneA still leaves zoneB holding it, so
  // the body turns kinematic again only at the last step.
  const Step steps[] = {
      {true, zoneA, false}, {true, zoneB, false}, {false, zoneA, false}, {false, zoneB, true}};
  for (const Step& s : steps) {
    if (s.enter) {
      Trigger<OnTriggerEnterEvent>(s.zone, prop);
      // This entity is destructible but has no Rigidbody. It enters both zones and never leaves,
      // so a counter still present at the end would mean that entries are counted without a body.
      Trigger<OnTriggerEnterEvent>(s.zone, bodiless);
    } else {
      Trigger<OnTriggerExitEvent>(s.zone, prop);
    }
    systems_.Run();
    EXPECT_EQ(body->IsKinematic(), s.kinematic);
  }
  EXPECT_FALSE(ecs_.GetPool<PhysicsCounterComp>().Has(bodiless->Entity()));
}

TEST_F(SpawnSystemsTest, SpawnsOnceAtTheThreshold) {
  struct Case {
    float threshold;
    int initial, standing;
    bool spawns;
  };
  // The standing share is compared with the threshold, and equality counts: 501 / 1000 is above
  // 0.5 and does not spawn, 500 / 1000 does. With threshold 1.0 an undamaged building spawns at
  // once.
  const Case cases[] = {
      {0.5f, 1000, 501, false}, {0.5f, 1000, 500, true}, {1.0f, 1000, 1000, true}};
  for (const Case& c : cases) {
    auto building = Bind("Building");
    auto object = building->GetGameObject().AddComponent<VoxelsFractureObject>();
    object->SetInitialVoxelsCount(c.initial);
    object->SetVoxelsCount(c.standing);
    ecs_.GetPool<FractureComp>().Add(building->Entity()).FractureObject = object;
    auto& spawn = ecs_.GetPool<SpawnOnDestructionComp>().Add(building->Entity());
    spawn.threshold = c.threshold;
    spawn.transform = Ref<engine::scene::Transform>(&building->GetGameObject().GetTransform());
    building->GetGameObject().GetTransform().SetPosition({3, 0, 4});
    // All cases share one world, so the count is taken as a difference to keep out requests of
    // earlier cases.
    const int before = Spawns();
    systems_.Run();
    // The second Run finds the share still at the threshold and must not add another request.
    systems_.Run();
    EXPECT_EQ(Spawns() - before, c.spawns ? 1 : 0) << c.standing;
    EXPECT_EQ(spawn.spawned, c.spawns);
  }
}

TEST_F(SpawnSystemsTest, TriggerSpawnsOnceForThePlayerOnly) {
  auto trigger = Bind("Trigger");
  ecs_.GetPool<SpawnOnTriggerComp>().Add(trigger->Entity());
  trigger->GetGameObject().GetTransform().SetPosition({1, 2, 3});
  auto car = Bind("Car");
  auto monster = Bind("Monster");
  ecs_.GetPool<player::PlayerComp>().Add(monster->Entity());
  Trigger<OnTriggerEnterEvent>(trigger, car);
  systems_.Run();
  EXPECT_EQ(Spawns(), 0);
  // Both events are handled in the same Run, so the trigger must stop after the first one and not
  // rely on being gone by the next frame. The Monster passes because it carries PlayerComp; names
  // play no part.
  Trigger<OnTriggerEnterEvent>(trigger, monster);
  Trigger<OnTriggerEnterEvent>(trigger, monster);
  systems_.Run();
  EXPECT_EQ(Spawns(), 1);
  EXPECT_TRUE(ecs_.GetPool<common::DestroyComp>().Has(trigger->Entity()));
  for (int e : ecs_.Filter<engine::ecs::Inc<common::SpawnPrefabComp>>())
    EXPECT_EQ(ecs_.GetPool<common::SpawnPrefabComp>().Get(e).Position, glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace tarnwell::core::ecs::destruction
