/*
 * Drives the shared gameplay systems one frame at a time over a small game world: spawning,
 * pooling, destruction, timers, transform requests and parent links. A test builds just the
 * systems it needs, puts request components on entities, steps the clock and then checks which
 * components, entities and scene objects are left. The order in which systems are listed is the
 * order in which they run, and several results depend on it. Scene objects are released by the
 * frame, not by the systems, so some checks need one more Frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/common/common_components.h"
#include "core/common/common_links.h"
#include "core/common/destroy_systems.h"
#include "core/common/parent_systems.h"
#include "core/common/prefab_factory.h"
#include "core/common/spawn_system.h"
#include "core/common/timer_systems.h"
#include "core/common/transform_systems.h"
#include "core/config/scene_config.h"
#include "core/mono_links/mono_entity.h"
#include "core/pooling/pooling_system.h"
#include "engine/ecs/ecs_systems.h"
#include "tests/core/mono_links/game_world_fixture.h"

namespace tarnwell::core::ecs::common {
namespace {

using engine::scene::GameObject;
using engine::scene::Ref;
using mono_links::MonoEntity;

// The destroy system is a template over the component that holds target lists, so the test
// supplies its own small one.
struct AttackTargetsComp {
  std::vector<int> Targets;
  int Entity = 0;
  bool HasTarget = false;
};
// Empty tags that fill the two template parameters of the parent system: DeadComp marks an entity
// that is already dead, DieComp is what the system adds to a child that has to die.
struct DeadComp {};
struct DieComp {};
using DestroySystem = DestroySystemOf<AttackTargetsComp>;
using DieIfParentDeadSystem = parent::DieIfParentDeadSystemOf<DeadComp, DieComp>;

// Holds one factory, one scene configuration that points to it, and one template, shared by the
// spawn tests. The systems are left empty until a test calls Build.
class CommonSystemsTest : public testing::GameWorldTest {
 protected:
  CommonSystemsTest() {
    RegisterWorld();
    auto factoryObject = GameObject::Create(scene, "Factory");
    factory = factoryObject->AddComponent<PrefabFactory>();
    factory->SetWorld(ecs.get());
    sceneConfig = factoryObject->AddComponent<configs::SceneConfig>();
    sceneConfig->PrefabFactory = factory;
    // A template with an entity component, a human link, and a child with its own entity.
    prefab = scene.CreateTemplate("Npc");
    // The root and its child carry different link values, 4 for PanicTime and 9 for lifetime, so a
    // test can tell which entity received which link.
    prefab->AddComponent<MonoEntity>();
    prefab->AddComponent<HumanLink>()->Value = HumanComp{0.3f, 4.0f};
    auto child = scene.CreateTemplate("Hat");
    child->GetTransform().SetParent(&prefab->GetTransform(), false);
    // With autoMake the child gets an entity of its own at spawn, so one spawn of this template
    // yields two entities.
    child->AddComponent<MonoEntity>()->autoMake = true;
    child->AddComponent<lifetime::LifetimeLink>()->Value.lifetime = 9.0f;
  }

  // A group of the given systems over the game world, injected with the clock and the scene
  // configuration that holds the factory.
  template <class... Systems>
  void Build() {
    (systems.Add<Systems>(), ...);
    // Injection has to come before Init and Run: systems that count time throw when they run
    // without the clock, and the spawn system reaches its factory through the scene configuration.
    systems.Inject(&scene.GetTime(), sceneConfig.Get());
    systems.Init();
  }
  // The frame goes first, so the systems see the time step of the frame just made. Objects they
  // destroy are therefore still there when Step returns and go in the next frame. The default
  // step, 1/64, is exact in binary floating point.
  void Step(float dt = 1.0f / 64) {
    Frame(dt);
    systems.Run();
  }

  // Puts the request on a new entity that holds nothing else, so the entity itself dies when the
  // request is taken off. An empty Prefab is replaced by the fixture's template, which lets
  // Request({}) mean a plain spawn.
  int Request(SpawnPrefabComp request) {
    const int requester = ecs->NewEntity();
    if (!request.Prefab) request.Prefab = prefab;
    ecs->GetPool<SpawnPrefabComp>().Add(requester) = request;
    return requester;
  }
  // Entities with a scene object, by ascending id.
  std::vector<int> Spawned() {
    std::vector<int> out;
    for (int e : ecs->Filter<engine::ecs::Inc<GameObjectComp>>()) out.push_back(e);
    // Sorted so that callers do not depend on the order in which the filter visits entities.
    std::sort(out.begin(), out.end());
    return out;
  }
  GameObjectComp& Record(int entity) { return ecs->GetPool<GameObjectComp>().Get(entity); }
  // The template has a single child, so index 0 is the one with its own entity. The entity passed
  // in must have a live object record.
  MonoEntity& ChildEntityComponent(int entity) {
    return *Record(entity).GameObject->GetTransform().GetChild(0).GetComponent<MonoEntity>();
  }
  template <class T>
  engine::ecs::EcsPool<T>& Pool() {
    return ecs->GetPool<T>();
  }

  Ref<PrefabFactory> factory;
  Ref<configs::SceneConfig> sceneConfig;
  Ref<GameObject> prefab;
  engine::ecs::EcsSystems systems{*ecs};
};

TEST_F(CommonSystemsTest, SpawnMakesABoundObjectUnderTheFactoryWithTheLinksValues) {
  Build<SpawnSystem>();
  const int requester =
      Request({.Prefab = prefab, .Position = {1, 0, 2}, .Scale = {2, 2, 2}, .UseScale = true});
  Step();
  EXPECT_FALSE(ecs->IsEntityAlive(requester)) << "its only component was the request";
  const std::vector<int> spawned = Spawned();
  ASSERT_EQ(spawned.size(), 2u) << "the object and its child";
  int entity = -1;
  // Only the root of the template has a human link, so HumanComp tells the object's entity from
  // its child's.
  for (int e : spawned) {
    if (Pool<HumanComp>().Has(e)) entity = e;
  }
  ASSERT_NE(entity, -1);
  const GameObjectComp& record = Record(entity);
  GameObject& object = *record.GameObject;
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_EQ(object.GetTransform().Parent(), &factory->GetTransform());
  EXPECT_EQ(object.GetTransform().Position(), glm::vec3(1, 0, 2));
  EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
  EXPECT_EQ(record.Transform.Get(), &object.GetTransform());
  // The link must hold both ways: the record points to the component, and the component names the
  // entity that owns the record.
  EXPECT_EQ(record.MonoEntity->Entity(), entity);
  EXPECT_TRUE(record.MonoEntity->Made());
  EXPECT_FALSE(record.UsePooling);
  EXPECT_FLOAT_EQ(Pool<HumanComp>().Get(entity).PanicTime, 4.0f);
  EXPECT_FLOAT_EQ(
      Pool<lifetime::LifetimeComp>().Get(ChildEntityComponent(entity).Entity()).lifetime, 9.0f);
  EXPECT_TRUE(prefab->ActiveSelf()) << "the template is active again";
}

TEST_F(CommonSystemsTest, SpawnReusesAnEntityAndKeepsItsValues) {
  Build<SpawnSystem>();
  const int player = ecs->NewEntity();
  Pool<HumanComp>().Add(player).PanicTime = 1.0f;
  // The requester names itself as the entity to fill. It holds HumanComp as well, so it outlives
  // the removal of the request.
  Pool<SpawnPrefabComp>().Add(player) = {.Prefab = prefab, .Entity = player, .ReuseEntity = true};
  Step();
  ASSERT_TRUE(ecs->IsEntityAlive(player));
  EXPECT_FALSE(Pool<SpawnPrefabComp>().Has(player));
  // The entity's own value of 1 wins over the 4 in the template's link: spawning onto a living
  // entity adds what is missing and does not overwrite.
  EXPECT_FLOAT_EQ(Pool<HumanComp>().Get(player).PanicTime, 1.0f);
  EXPECT_EQ(Record(player).MonoEntity->Entity(), player);

  // Reusing an entity that has its object record already only overwrites UsePooling.
  const Ref<GameObject> first = Record(player).GameObject;
  Pool<SpawnPrefabComp>().Add(player) = {
      .Prefab = prefab, .Entity = player, .ReuseEntity = true, .UsePooling = true};
  Step();
  EXPECT_EQ(Record(player).GameObject, first);
  EXPECT_TRUE(Record(player).UsePooling);
}

TEST_F(CommonSystemsTest, SpawnDropsRequestsThatCanNeverBeServed) {
  Build<SpawnSystem>();
  std::vector<int> requesters;
  for (int i = 0; i < 3; ++i) {
    requesters.push_back(ecs->NewEntity());
    Pool<DisableComp>().Add(requesters.back());  // keeps it alive after the request goes
  }
  // Made after the three requesters and then deleted. No later step creates an entity, since each
  // request is refused, so this id stays dead for the whole test.
  const int dead = ecs->NewEntity();
  ecs->DelEntity(dead);
  auto bare = scene.CreateTemplate("NoEntityComponent");
  struct Case {
    SpawnPrefabComp request;
    const char* reason;
  };
  const std::vector<Case> cases{
      {{.Prefab = prefab, .Entity = -1, .ReuseEntity = true}, "(-1) is not alive"},
      {{.Prefab = prefab, .Entity = dead, .ReuseEntity = true}, "is not alive"},
      {{.Prefab = bare}, "has no MonoEntity"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Cleared for each case, so the count of one covers the first step, and the same count after
    // the second step shows that the request was dropped and not repeated.
    errors.clear();
    Pool<SpawnPrefabComp>().Add(requesters[i]) = c.request;
    Step();
    ASSERT_EQ(errors.size(), 1u) << c.reason;
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_FALSE(Pool<SpawnPrefabComp>().Has(requesters[i])) << c.reason;
    Step();
    EXPECT_EQ(errors.size(), 1u) << "not tried again";
  }
  EXPECT_EQ(factory->GetTransform().ChildCount(), 0u) << "nothing was made";
}

TEST_F(CommonSystemsTest, SpawnWaitsWhileTheRequesterSleeps) {
  // Sleep is listed before spawn, so a requester that wakes is served in the same step. With 0.2
  // to sleep and steps of 0.125, 0.075 is left after the first step and the second one ends the
  // wait.
  Build<SleepSystem, SpawnSystem>();
  const int requester = Request({});
  Pool<SleepComp>().Add(requester).Time = 0.2f;
  Step(0.125f);
  EXPECT_TRUE(Pool<SpawnPrefabComp>().Has(requester));
  EXPECT_TRUE(Spawned().empty());
  Step(0.125f);
  EXPECT_EQ(Spawned().size(), 2u);
}

TEST_F(CommonSystemsTest, PooledObjectGoesBackAndIsReusedWithNewEntities) {
  Build<SpawnSystem, DestroySystem>();
  Request({.Prefab = prefab, .UsePooling = true});
  Step();
  int entity = -1;
  for (int e : Spawned()) {
    if (Pool<HumanComp>().Has(e)) entity = e;
  }
  ASSERT_NE(entity, -1);
  ASSERT_TRUE(Record(entity).UsePooling);
  // Keeps a reference to the scene object itself, because the entity and its record are gone after
  // the destroy step while the pooled object lives on.
  const Ref<GameObject> object = Record(entity).GameObject;
  const int childEntity = ChildEntityComponent(entity).Entity();
  // Spoils the value on purpose: reading 4 after the second spawn then shows that the link was
  // applied again to the new entity.
  Pool<HumanComp>().Get(entity).PanicTime = 0.0f;
  Pool<DestroyComp>().Add(entity);
  Step();
  EXPECT_FALSE(ecs->IsEntityAlive(entity));
  EXPECT_FALSE(ecs->IsEntityAlive(childEntity)) << "the child's own entity is released too";
  ASSERT_TRUE(object) << "pooled objects are not destroyed";
  EXPECT_FALSE(object->ActiveSelf());
  // The pool is keyed by the instance id of the template's entity component, not by that of the
  // spawned object, so every copy of one template shares a key.
  const int key = prefab->GetComponent<MonoEntity>()->GetInstanceID();
  EXPECT_EQ(pooling::PoolingSystem::IdleCount(key), 1u);

  Request({.Prefab = prefab, .Position = {5, 0, 5}, .UsePooling = true});
  Step();
  int again = -1;
  for (int e : Spawned()) {
    if (Pool<HumanComp>().Has(e)) again = e;
  }
  ASSERT_NE(again, -1);
  EXPECT_EQ(Record(again).GameObject, object) << "the same object, from the pool";
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_EQ(object->GetTransform().Position(), glm::vec3(5, 0, 5));
  EXPECT_FLOAT_EQ(Pool<HumanComp>().Get(again).PanicTime, 4.0f) << "fresh link values";
  EXPECT_TRUE(ChildEntityComponent(again).Made()) << "the child made a new entity";
  // The idle count went from 1 back to 0, so the object was taken out of the pool and cannot be
  // handed out twice.
  EXPECT_EQ(pooling::PoolingSystem::IdleCount(key), 0u);
}

TEST_F(CommonSystemsTest, DestroyOfAPlainObjectDestroysItAndItsEntity) {
  Build<SpawnSystem, DestroySystem>();
  Request({});
  Step();
  // One spawn gives two entities in no promised order, so if the lowest id is not the root, the
  // highest is.
  int entity = Spawned().front();
  if (!Pool<HumanComp>().Has(entity)) entity = Spawned().back();
  const Ref<GameObject> object = Record(entity).GameObject;
  const Ref<MonoEntity> component = Record(entity).MonoEntity;
  Pool<DestroyComp>().Add(entity);
  Step();
  EXPECT_FALSE(ecs->IsEntityAlive(entity));
  // The destroy system ran after the frame inside Step, so the references turn empty only once
  // another frame has ended.
  Frame();
  EXPECT_FALSE(object) << "destroyed at the end of the frame";
  EXPECT_FALSE(component);
}

TEST_F(CommonSystemsTest, DelayedDestroyWaitsUntilItsTimeRunsOut) {
  Build<DestroySystem>();
  const int entity = ecs->NewEntity();
  // Steps of 0.125 take 0.5 down to 0.375, 0.25, 0.125 and 0. All are exact in binary, so the
  // fourth step lands on exactly 0 and shows that 0 already counts as run out. The entity has no
  // scene object, and the request is served all the same.
  Pool<DestroyComp>().Add(entity) = {.Delayed = true, .Time = 0.5f};
  for (int frame = 1; frame <= 3; ++frame) {
    Step(0.125f);
    EXPECT_TRUE(ecs->IsEntityAlive(entity)) << "frame " << frame;
  }
  Step(0.125f);
  EXPECT_FALSE(ecs->IsEntityAlive(entity)) << "the total reached 0";
}

TEST_F(CommonSystemsTest, DestroyedEntityLeavesAttackTargetListsInTheSameFrame) {
  Build<DestroySystem>();
  const int victim = ecs->NewEntity();
  Pool<DisableComp>().Add(victim);
  const int other = ecs->NewEntity();
  const int shooter = ecs->NewEntity();
  // The victim is listed twice to fix the rule that one destroy removes one entry: {other, victim,
  // victim} becomes {other, victim}, with the order kept.
  Pool<AttackTargetsComp>().Add(shooter).Targets = {other, victim, victim};
  Pool<DestroyComp>().Add(victim);
  Step();
  EXPECT_EQ(Pool<AttackTargetsComp>().Get(shooter).Targets, (std::vector<int>{other, victim}))
      << "the first occurrence goes";
}

TEST_F(CommonSystemsTest, DestroyOnDeleteGoesInTheFrameItsEntityIsGone) {
  // The watcher runs before the destroy system, so the request it adds is served in the same step.
  // In the reverse order the follower would live one frame longer.
  Build<DestroyOnDeleteSystem, DestroySystem>();
  const int watched = ecs->NewEntity();
  Pool<DisableComp>().Add(watched);
  const int follower = ecs->NewEntity();
  // Packing stores the generation with the id. That is how the follower notices the loss even
  // though a new entity holds the same id by the next step.
  Pool<DestroyOnDeleteComp>().Add(follower).Entity = ecs->PackEntity(watched);
  Step();
  EXPECT_TRUE(ecs->IsEntityAlive(follower));
  ecs->DelEntity(watched);
  const int reuser = ecs->NewEntity();  // takes the id, with a new generation
  Pool<DisableComp>().Add(reuser);
  ASSERT_EQ(reuser, watched);
  Step();
  EXPECT_FALSE(ecs->IsEntityAlive(follower));
}

TEST_F(CommonSystemsTest, LifetimeEndsInADestroyRequest) {
  // Built without the destroy system, so that the request stays on the entity and can be looked
  // at. A lifetime of 0.2 has 0.075 left after one step of 0.125 and runs out in the second.
  Build<LifetimeSystem>();
  const int entity = ecs->NewEntity();
  Pool<lifetime::LifetimeComp>().Add(entity).lifetime = 0.2f;
  Step(0.125f);
  EXPECT_FALSE(Pool<DestroyComp>().Has(entity));
  Step(0.125f);
  ASSERT_TRUE(Pool<DestroyComp>().Has(entity));
  EXPECT_FALSE(Pool<DestroyComp>().Get(entity).Delayed);
  Step(0.125f);  // excluded once asked for
}

TEST_F(CommonSystemsTest, SystemsThatCountTimeNeedTheClock) {
  systems.Add<SleepSystem>();
  // Init passes without anything injected; the missing clock shows up only when the system first
  // runs.
  systems.Init();
  EXPECT_THROW(systems.Run(), std::logic_error);
}

TEST_F(CommonSystemsTest, SpawnNeedsAFactoryWithAWorldAndKeepsRequestsMeanwhile) {
  Build<SpawnSystem>();
  factory->SetWorld(nullptr);
  const int requester = Request({});
  // Run is called directly, since no time needs to pass. The throw must leave the request in
  // place, so that the next run, with the world set again, can serve it.
  EXPECT_THROW(systems.Run(), std::logic_error);
  EXPECT_TRUE(Pool<SpawnPrefabComp>().Has(requester));
  factory->SetWorld(ecs.get());
  systems.Run();
  EXPECT_FALSE(ecs->IsEntityAlive(requester));
}

TEST_F(CommonSystemsTest, LerpMovesStraightAndEndsExactlyAtTheEnd) {
  Build<LerpTransformSystem>();
  auto object = GameObject::Create(scene, "Mover");
  const int entity = ecs->NewEntity();
  Pool<GameObjectComp>().Add(entity) = {
      object, Ref<engine::scene::Transform>(&object->GetTransform()), {}};
  Pool<LerpTransformComp>().Add(entity) = {{0, 0, 0}, {4, 0, 0}, 0.25f, 0.0f};
  // The position is written before the time is advanced, so a move of 0.25 in steps of 0.125 shows
  // the fractions 0, 0.5 and 1, which is x = 0, 2 and 4. The component is still there before the
  // third step and gone after it.
  const std::vector<float> expected{0.0f, 2.0f, 4.0f};
  for (float x : expected) {
    ASSERT_TRUE(Pool<LerpTransformComp>().Has(entity));
    Step(0.125f);
    EXPECT_FLOAT_EQ(object->GetTransform().Position().x, x);
  }
  EXPECT_FALSE(Pool<LerpTransformComp>().Has(entity));

  Pool<LerpTransformComp>().Add(entity) = {{0, 0, 0}, {0, 3, 0}, 0.0f, 0.0f};
  Step();
  EXPECT_EQ(object->GetTransform().Position(), glm::vec3(0, 3, 0)) << "no time: one jump";
  EXPECT_FALSE(Pool<LerpTransformComp>().Has(entity));
}

TEST_F(CommonSystemsTest, CopyAndScaleRequests) {
  Build<CopyTransformSystem, ChangeTransformSystem>();
  auto object = GameObject::Create(scene, "Follower");
  auto source = GameObject::Create(scene, "Leader");
  source->GetTransform().SetPosition({3, 4, 5});
  // The angles differ on all three axes to show which ones are copied: from (30, 90, 0) onto (10,
  // 0, 20) the result is (10, 90, 20), so only the turn about y is taken over.
  source->GetTransform().SetEulerAngles({30, 90, 0});
  object->GetTransform().SetEulerAngles({10, 0, 20});
  const int entity = ecs->NewEntity();
  Pool<GameObjectComp>().Add(entity) = {
      object, Ref<engine::scene::Transform>(&object->GetTransform()), {}};
  Pool<CopyTransformComp>().Add(entity) = {Ref<engine::scene::Transform>(&source->GetTransform()),
                                           true, true, true};
  Pool<ChangeTransformScaleComp>().Add(entity).Scale = {2, 2, 2};
  Step();
  EXPECT_EQ(object->GetTransform().Position(), glm::vec3(3, 4, 5));
  const glm::vec3 euler = object->GetTransform().EulerAngles();
  EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
  EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
  EXPECT_NEAR(euler.z, 20.0f, 1e-3f);
  EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(2, 2, 2));
  EXPECT_FALSE(Pool<ChangeTransformScaleComp>().Has(entity));
  // The immediate form empties the component's reference at once; the next run finds no source and
  // takes the copy request off.
  engine::scene::Object::DestroyImmediate(Ref<engine::scene::Object>(source.Get()));
  Step();
  EXPECT_FALSE(Pool<CopyTransformComp>().Has(entity)) << "the source is gone";
}

TEST_F(CommonSystemsTest, ChildConnectsOnceItsParentIsMadeAndDiesWithIt) {
  Build<parent::ConnectParentSystem, DieIfParentDeadSystem>();
  auto parentObject = GameObject::Create(scene, "Parent");
  auto parentEntity = parentObject->AddComponent<MonoEntity>();
  std::vector<int> children;
  for (int i = 0; i < 3; ++i) {
    const int child = ecs->NewEntity();
    Pool<DisableComp>().Add(child);
    Pool<parent::ConnectParentComp>().Add(child).parent = parentEntity;
    children.push_back(child);
  }
  // The three children cover three cases: a plain one, one with this extra component, which dies
  // just the same, and one that is marked dead later and must not be asked to die again.
  Pool<parent::DieIfParentDeadComp>().Add(children[1]);  // no difference
  Step();
  EXPECT_TRUE(Pool<parent::ConnectParentComp>().Has(children[0])) << "the parent is not made yet";
  const int parentId = ecs->NewEntity();
  // Making the parent gives its component an entity, which is what the waiting requests need. Each
  // child then stores the packed parent, so a later owner of the same id is not taken for it.
  parentEntity->Make(*ecs, parentId);
  Step();
  for (int child : children) {
    ASSERT_TRUE(Pool<parent::ParentComp>().Has(child));
    EXPECT_EQ(Pool<parent::ParentComp>().Get(child).Parent, ecs->PackEntity(parentId));
    EXPECT_FALSE(Pool<DieComp>().Has(child));
  }
  Pool<DeadComp>().Add(children[2]);  // already dead: left alone
  ecs->DelEntity(parentId);
  Step();
  EXPECT_TRUE(Pool<DieComp>().Has(children[0]));
  EXPECT_TRUE(Pool<DieComp>().Has(children[1]));
  EXPECT_FALSE(Pool<DieComp>().Has(children[2]));
}

TEST_F(CommonSystemsTest, ParentMarkedDeadKillsTheChildAndAReleasedParentDropsTheRequest) {
  Build<parent::ConnectParentSystem, DieIfParentDeadSystem>();
  const int parentId = ecs->NewEntity();
  Pool<DisableComp>().Add(parentId);
  const int child = ecs->NewEntity();
  Pool<parent::ParentComp>().Add(child).Parent = ecs->PackEntity(parentId);
  Step();
  EXPECT_FALSE(Pool<DieComp>().Has(child));
  // The parent's entity is still alive here: the dead mark alone is enough to kill the child,
  // without deletion.
  Pool<DeadComp>().Add(parentId);
  Step();
  EXPECT_TRUE(Pool<DieComp>().Has(child));

  auto released = GameObject::Create(scene, "Released")->AddComponent<MonoEntity>();
  const int orphan = ecs->NewEntity();
  Pool<DisableComp>().Add(orphan);
  Pool<parent::ConnectParentComp>().Add(orphan).parent = released;
  released->Make(*ecs, ecs->NewEntity());
  released->DeleteEntity();
  // Set by hand so that the component counts as made while its entity is gone. A component not
  // made yet would keep the request waiting instead of dropping it.
  released->SetMade(true);  // made once, entity gone
  Step();
  EXPECT_FALSE(Pool<parent::ConnectParentComp>().Has(orphan));
  EXPECT_FALSE(Pool<parent::ParentComp>().Has(orphan));
}

TEST_F(CommonSystemsTest, FactoryDisposeDestroysPooledObjectsBelowIt) {
  Build<SpawnSystem, DestroySystem>();
  Request({.Prefab = prefab, .UsePooling = true});
  Request({});
  Step();
  std::vector<Ref<GameObject>> objects;
  for (int e : Spawned()) {
    // The two spawns give four records; keeping those with HumanComp leaves one root object for
    // each spawn.
    if (Pool<HumanComp>().Has(e)) objects.push_back(Record(e).GameObject);
  }
  ASSERT_EQ(objects.size(), 2u);
  // One object is switched off, as a pooled one is while idle, so Dispose has to reach inactive
  // children as well as active ones.
  objects[0]->SetActive(false);
  factory->Dispose();
  Frame();
  EXPECT_FALSE(objects[0]);
  EXPECT_FALSE(objects[1]);
}

}  // namespace
}  // namespace tarnwell::core::ecs::common
