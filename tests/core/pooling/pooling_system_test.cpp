/*
 * Exercises the static object pool: taking, returning, preloading and unloading objects, and the
 * different ways to name a template. Idle objects sit in stacks keyed by the instance id of the
 * template's poolable component, and a copy carries that key as its PoolId so that Push can find
 * the right stack. Taking by template makes a copy when the stack has nothing usable, while taking
 * by key does not. The pool is shared by the tests in the process, so anything left under a fixed
 * key such as 0 would be seen by a later test.
 */
#include "core/pooling/pooling_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <typeinfo>

#include "core/pooling/poolable_behaviour.h"
#include "core/pooling/poolable_object_spawner.h"
#include "core/pooling/resource_mono_behaviour.h"
#include "core/pooling/resource_prefab.h"
#include "core/pooling/scriptable_prefab.h"
#include "core/pooling/scriptable_resource.h"
#include "engine/scene/world.h"
#include "tests/scratch_dir.h"

namespace tarnwell::pooling {
namespace {

using engine::scene::GameObject;
using engine::scene::Ref;
using engine::scene::World;

// Adds no behaviour; it exists to be a different type from its base, for the tests on stacks per
// component and on failed casts.
class OtherPoolable : public PoolableBehaviour {};

class PoolingTest : public ::testing::Test {
 protected:
  PoolingTest() { world.Scenes().CreateScene("Level"); }

  // Returns the component, not the object, because the component's instance id is the pool key.
  Ref<PoolableBehaviour> MakeTemplate(const char* name = "Fx") {
    auto go = world.CreateTemplate(name);
    return go->AddComponent<PoolableBehaviour>();
  }
  void Frame() { world.Tick(1.0 / 60); }

  World world;
};

TEST_F(PoolingTest, TakesCopyPushesAndReusesPerTemplate) {
  auto fx = MakeTemplate("Fx");
  auto splash = MakeTemplate("Splash");
  auto first = PoolingSystem::Pool(fx);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->PoolId(), fx->GetInstanceID());
  EXPECT_TRUE(first->GetGameObject().ActiveSelf());
  EXPECT_FALSE(first->GetGameObject().IsTemplate());

  PoolingSystem::Push(first.Get());
  EXPECT_FALSE(first->GetGameObject().ActiveSelf());
  EXPECT_EQ(PoolingSystem::IdleCount(fx->GetInstanceID()), 1u);

  auto other = PoolingSystem::Pool(splash);
  EXPECT_NE(other, first) << "another template has its own stack";
  // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
  auto again = PoolingSystem::Pool(fx, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(again, first) << "the idle object is reused";
  EXPECT_TRUE(again->GetGameObject().ActiveSelf());
  EXPECT_EQ(again->GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(PoolingSystem::IdleCount(fx->GetInstanceID()), 0u);
  // The previous take emptied the stack and its object is still in use, so this one has to be a
  // new copy.
  auto second = PoolingSystem::Pool(fx);
  EXPECT_NE(second, first) << "an empty stack makes a new copy";
}

TEST_F(PoolingTest, TakeByKeyNeverMakesAnything) {
  auto fx = MakeTemplate();
  const int key = fx->GetInstanceID();
  const std::size_t objects = world.ObjectCount();
  EXPECT_FALSE(PoolingSystem::Pool<PoolableBehaviour>(key)) << "no stack";
  auto taken = PoolingSystem::Pool(fx);
  PoolingSystem::Push(taken.Get());
  EXPECT_EQ(PoolingSystem::Pool<PoolableBehaviour>(key), taken);
  // Counted after the template take, which may create objects. The failed take by key that follows
  // must leave this number as it is.
  const std::size_t afterTake = world.ObjectCount();
  EXPECT_FALSE(PoolingSystem::Pool<PoolableBehaviour>(key)) << "empty stack";
  // A stack that has run empty still exists, which is different from a key that was never used.
  EXPECT_TRUE(PoolingSystem::HasStack(key));
  EXPECT_EQ(world.ObjectCount(), afterTake);
  EXPECT_GT(afterTake, objects);
}

TEST_F(PoolingTest, PreloadTopsUpAndNeverRemoves) {
  auto fx = MakeTemplate();
  const int key = fx->GetInstanceID();
  PoolingSystem::Preload(fx, 3);
  EXPECT_EQ(PoolingSystem::IdleCount(key), 3u);
  PoolingSystem::Preload(fx, 5);
  EXPECT_EQ(PoolingSystem::IdleCount(key), 5u) << "3 idle, 2 made";
  // The number is a target, not an increment. With 5 idle a target of 4 is already met, so nothing
  // is made or removed.
  PoolingSystem::Preload(fx, 4);
  EXPECT_EQ(PoolingSystem::IdleCount(key), 5u);
  auto taken = PoolingSystem::Pool<PoolableBehaviour>(key);
  ASSERT_TRUE(taken);
  // Preloaded objects must carry their key from the start, or a later Push would file them under
  // 0.
  EXPECT_EQ(taken->PoolId(), key);
  EXPECT_TRUE(taken->GetGameObject().ActiveSelf());
}

TEST_F(PoolingTest, PushingTwiceLeavesOneEntryAndTheObjectInactive) {
  auto fx = MakeTemplate();
  auto taken = PoolingSystem::Pool(fx);
  PoolingSystem::Push(taken.Get());
  // A second entry would let two later takes receive the same object.
  PoolingSystem::Push(taken.Get());
  EXPECT_EQ(PoolingSystem::IdleCount(fx->GetInstanceID()), 1u);
  EXPECT_FALSE(taken->GetGameObject().ActiveSelf());
  PoolingSystem::Push(static_cast<IPoolable*>(nullptr));  // gone objects are ignored
}

TEST_F(PoolingTest, UnloadDestroysIdleObjectsAndKeepsTheStack) {
  auto fx = MakeTemplate();
  const int key = fx->GetInstanceID();
  auto inUse = PoolingSystem::Pool(fx);
  auto idle = PoolingSystem::Pool(fx);
  PoolingSystem::Push(idle.Get());
  PoolingSystem::Unload(fx);
  // Destruction takes effect in the world's tick, so the references are checked after a frame.
  Frame();
  EXPECT_FALSE(idle) << "idle objects are destroyed";
  EXPECT_TRUE(inUse) << "objects in use are not touched";
  EXPECT_TRUE(PoolingSystem::HasStack(key));
  EXPECT_EQ(PoolingSystem::IdleCount(key), 0u);
  // An object that was in use during Unload can still come back, and the next take finds it in the
  // kept stack.
  PoolingSystem::Push(inUse.Get());
  EXPECT_EQ(PoolingSystem::Pool(fx), inUse);
}

TEST_F(PoolingTest, OneTemplatePooledAsTwoTypesKeepsTwoStacks) {
  auto go = world.CreateTemplate("Both");
  auto asPlain = go->AddComponent<PoolableBehaviour>();
  // Both components sit on one object but have their own instance ids, and so their own keys and
  // stacks.
  auto asOther = go->AddComponent<OtherPoolable>();
  auto plain = PoolingSystem::Pool(asPlain);
  PoolingSystem::Push(plain.Get());
  auto other = PoolingSystem::Pool(asOther);
  EXPECT_NE(&other->GetGameObject(), &plain->GetGameObject());
  EXPECT_EQ(other->PoolId(), asOther->GetInstanceID());
  EXPECT_EQ(PoolingSystem::IdleCount(asPlain->GetInstanceID()), 1u);
}

TEST_F(PoolingTest, ObjectsNotMadeByThePoolGoUnderKeyZero) {
  auto loose = GameObject::Create(world, "Loose")->AddComponent<PoolableBehaviour>();
  ASSERT_EQ(loose->PoolId(), 0);
  PoolingSystem::Push(loose.Get());
  // Confirms the key and also takes the object out again, so it is not left in the shared stack.
  EXPECT_EQ(PoolingSystem::Pool<PoolableBehaviour>(0), loose);
}

TEST_F(PoolingTest, EntryOfAnotherTypeIsAnInvalidCast) {
  auto fx = MakeTemplate();
  auto taken = PoolingSystem::Pool(fx);
  PoolingSystem::Push(taken.Get());
  // The key selects a stack without regard to type. The entry is a plain PoolableBehaviour, so
  // asking for the derived type throws and does not return an empty reference.
  EXPECT_THROW(PoolingSystem::Pool<OtherPoolable>(fx->GetInstanceID()), std::bad_cast);
}

TEST_F(PoolingTest, GoneEntryIsDroppedAndTheTakeMakesANewObjectInPlace) {
  auto fx = MakeTemplate();
  auto level = world.Scenes().CreateScene("Streets");
  // Copies must land in the scene that is unloaded below; the template lies outside it and
  // survives.
  world.Scenes().SetActiveScene(level);
  auto taken = PoolingSystem::Pool(fx);
  auto alsoIdle = PoolingSystem::Pool(fx);
  PoolingSystem::Push(alsoIdle.Get());
  // Two idle entries now refer to objects in the level, and unloading it leaves both entries
  // pointing at nothing.
  PoolingSystem::Push(taken.Get());
  world.Scenes().UnloadSceneAsync(level);
  // The unload is asynchronous and needs a tick to finish.
  Frame();
  ASSERT_FALSE(taken);
  auto fresh = PoolingSystem::Pool(fx, glm::vec3(4, 0, 4), glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->GetTransform().Position(), glm::vec3(4, 0, 4));
  // Two dead entries minus the one dropped by the take leaves 1; the new object is in use and not
  // counted.
  EXPECT_EQ(PoolingSystem::IdleCount(fx->GetInstanceID()), 1u)
      << "one gone entry dropped per take, the other stays";
}

TEST_F(PoolingTest, ParentAndSceneFormsAndTheRootScene) {
  auto fx = MakeTemplate();
  auto holder = GameObject::Create(world, "Holder");
  holder->GetTransform().SetPosition({10, 0, 0});
  auto child = PoolingSystem::Pool(fx, &holder->GetTransform(), true);
  EXPECT_EQ(child->GetTransform().Parent(), &holder->GetTransform());

  auto other = world.Scenes().CreateScene("Other");
  auto moved = PoolingSystem::Pool(fx, other);
  EXPECT_EQ(moved->GetGameObject().GetScene(), other);

  auto root = world.Scenes().CreateScene("Root");
  PoolingSystem::SetRootScene(root);
  // Detaches the object from its parent, moves it to the root scene and deactivates it, so it no
  // longer depends on the holder or its scene.
  PoolingSystem::PushToMainSceneRoot(child.Get());
  EXPECT_EQ(child->GetTransform().Parent(), nullptr);
  EXPECT_EQ(child->GetGameObject().GetScene(), root);
  EXPECT_FALSE(child->GetGameObject().ActiveSelf());
}

TEST_F(PoolingTest, PushAllChildsTakesInactiveOnesAndCanSkipItself) {
  auto root = world.Scenes().CreateScene("Root");
  PoolingSystem::SetRootScene(root);
  auto parent = GameObject::Create(world, "Parent");
  auto self = parent->AddComponent<PoolableBehaviour>();
  auto a = GameObject::Create(parent->GetTransform(), "A")->AddComponent<PoolableBehaviour>();
  auto b = GameObject::Create(parent->GetTransform(), "B")->AddComponent<PoolableBehaviour>();
  // An inactive child must be collected as well, so one of the two is switched off first.
  b->GetGameObject().SetActive(false);
  // The second argument leaves out the component the call starts from, which is why the parent
  // must still be active afterwards.
  PoolingSystem::PushAllChilds(*self, true);
  EXPECT_TRUE(parent->ActiveSelf());
  for (const auto& pushed : {a, b}) {
    EXPECT_EQ(pushed->GetTransform().Parent(), nullptr);
    EXPECT_EQ(pushed->GetGameObject().GetScene(), root);
  }
  // Drain key 0 again so other tests find it as they left it.
  while (PoolingSystem::Pool<PoolableBehaviour>(0)) {
  }
}

TEST_F(PoolingTest, SpawnerTakesItsPrefabAtItsPlace) {
  auto fx = MakeTemplate();
  auto spawnerObject = GameObject::Create(world, "Spawner");
  spawnerObject->GetTransform().SetPosition({1, 1, 1});
  spawnerObject->GetTransform().SetLocalScale({2, 2, 2});
  auto spawner = spawnerObject->AddComponent<PoolableObjectSpawner>();
  spawner->Spawn();  // no template: nothing
  spawner->prefab = fx;
  spawner->affectScale = true;
  spawner->Spawn();
  // The spawned object is in use, so the stack is empty and this makes a second copy. Once pushed,
  // it is the one idle entry.
  auto idle = PoolingSystem::Pool(fx);
  PoolingSystem::Push(idle.Get());
  EXPECT_EQ(PoolingSystem::IdleCount(fx->GetInstanceID()), 1u);
  auto spawned = world.FindObjectsOfType<PoolableBehaviour>();
  bool found = false;
  for (const auto& s : spawned) {
    // Keeps objects of this template's key and skips the copy made above, which leaves the spawned
    // one.
    if (s->PoolId() != fx->GetInstanceID() || s == idle) continue;
    found = true;
    EXPECT_EQ(s->GetTransform().Position(), glm::vec3(1, 1, 1));
    EXPECT_EQ(s->GetTransform().LocalScale(), glm::vec3(2, 2, 2));
  }
  EXPECT_TRUE(found);
}

TEST_F(PoolingTest, ScriptablePrefabFormsNeedAnAsset) {
  EXPECT_FALSE(
      PoolingSystem::Pool<PoolableBehaviour>(static_cast<const ScriptablePrefab*>(nullptr)));
  ScriptablePrefab asset;
  EXPECT_FALSE(PoolingSystem::Pool<PoolableBehaviour>(&asset)) << "no template";
  auto fx = MakeTemplate();
  // The asset refers to the whole object; the pool finds the poolable component on it, and that
  // component's id becomes the key.
  asset.prefab = Ref<GameObject>(&fx->GetGameObject());
  auto taken =
      PoolingSystem::Pool<PoolableBehaviour>(&asset, glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->PoolId(), fx->GetInstanceID());
}

// Templates loaded by path: a loader that makes a template with a poolable component for each
// ".fx" file.
class ResourcePoolingTest : public PoolingTest {
 protected:
  ResourcePoolingTest() {
    // The scratch directory is a member and so exists before this body runs. The temporary stream
    // closes at the end of the statement, so the file is complete before a load.
    std::ofstream(root_ / "Spark.fx") << "spark";
    world.GetResources().SetRoot(root_);
    world.GetResources().RegisterLoader<GameObject>(
        {".fx"}, [](const engine::scene::Resources::LoadRequest& request) {
          auto go = request.world.CreateTemplate("Spark");
          go->AddComponent<PoolableBehaviour>();
          return Ref<engine::scene::Object>(go.Get());
        });
  }
  tarnwell::tests::ScratchDir root_{"pooling_resources"};
};

TEST_F(ResourcePoolingTest, ResourceFormsLoadByPath) {
  // The path has no extension; the loader registered for .fx serves it.
  auto taken = PoolingSystem::Pool<PoolableBehaviour>(world, "Spark");
  ASSERT_TRUE(taken);
  EXPECT_FALSE(PoolingSystem::Pool<PoolableBehaviour>(world, "Missing"));

  // The world takes ownership of the asset, and the test keeps only a reference.
  auto asset =
      RefCast<ScriptableResource>(world.AdoptAsset(std::make_unique<ScriptableResource>()));
  asset->path = "Spark";
  // The copy taken above is still in use and does not count as idle, so Load has to make two more.
  asset->preloadedCount = 2;
  asset->Load<PoolableBehaviour>();
  ASSERT_TRUE(asset->prefab);
  EXPECT_EQ(
      PoolingSystem::IdleCount(asset->prefab->GetComponent<PoolableBehaviour>()->GetInstanceID()),
      2u);
  // Equal PoolIds show that loading the path again gave the same template. A second template would
  // have its own id and stack.
  EXPECT_EQ(PoolingSystem::Pool<PoolableBehaviour>(asset.Get())->PoolId(), taken->PoolId())
      << "the same loaded template, so the same stack";

  ResourcePrefab embedded{"Spark", {}};
  EXPECT_TRUE(embedded.GetPrefab<PoolableBehaviour>(world));

  auto holder = GameObject::Create(world, "Window");
  auto resource = holder->AddComponent<ResourceMonoBehaviour>();
  resource->win = asset;
  auto made = resource->GetOrLoad<PoolableBehaviour>();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetTransform().Parent(), &holder->GetTransform());
  EXPECT_EQ(resource->GetOrLoad<PoolableBehaviour>(), made) << "made once";
  resource->Unload();
  Frame();
  EXPECT_FALSE(made);
  // Unload must also clear the stored reference, so that the component does not keep pointing at a
  // destroyed object.
  EXPECT_FALSE(resource->instantiatedObject);
}

}  // namespace
}  // namespace tarnwell::pooling
