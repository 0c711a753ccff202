/*
 * Checks how Instantiate copies objects, and how references and component lookups behave around
 * it. A copy takes over field values and the child hierarchy; references into the copied hierarchy
 * are redirected to the matching parts of the copy, while those to outside objects stay as they
 * are. Templates serve as originals whose components stay asleep, so callbacks begin with an
 * active copy. The later tests cover destroyed references, which read as none, and searches up and
 * down a hierarchy with inactive parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace engine::scene {
namespace {

// Counts its own callbacks and holds references of several kinds for the copy to carry over. The
// counts are ordinary fields, so a copy starts from the original's values and not from zero.
class Counter : public Behaviour {
 public:
  int awakes = 0, enables = 0, starts = 0;
  // A plain pointer is copied as it is, so every copy adds to the same integer as its original.
  int* globalAwakes = nullptr;
  Ref<Transform> target;                // into the hierarchy or outside
  std::vector<Ref<GameObject>> others;  // containers are redirected too
  Ref<Counter> buddy;

 protected:
  void Awake() override {
    ++awakes;
    if (globalAwakes) ++*globalAwakes;
  }
  void OnEnable() override { ++enables; }
  void Start() override { ++starts; }
};

// With its copy constructor deleted, this type can be added to an object but not cloned.
class NotCopyable : public Component {
 public:
  NotCopyable() = default;
  NotCopyable(const NotCopyable&) = delete;
};

TEST(Instantiate, CopiesHierarchyAndRedirectsInternalReferences) {
  World world;
  auto outside = GameObject::Create(world, "Outside");
  auto root = GameObject::Create(world, "Car");
  auto wheel = GameObject::Create(root->GetTransform(), "Wheel");
  wheel->GetTransform().SetLocalPosition({1, 0, 2});
  wheel->SetLayer(3);
  wheel->SetTag("Wheel");
  auto c = root->AddComponent<Counter>();
  auto wc = wheel->AddComponent<Counter>();
  c->target = Ref<Transform>(&wheel->GetTransform());
  // One entry lies inside the copied hierarchy and one outside, so the list must come out with
  // only the first redirected.
  c->others = {wheel, outside};
  c->buddy = wc;
  wc->target = Ref<Transform>(&outside->GetTransform());

  auto copy = Instantiate(root);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Name(), "Car(Clone)");
  ASSERT_EQ(copy->GetTransform().ChildCount(), 1u);
  GameObject& copyWheel = copy->GetTransform().GetChild(0).GetGameObject();
  EXPECT_EQ(copyWheel.Name(), "Wheel");
  EXPECT_EQ(copyWheel.Layer(), 3);
  EXPECT_EQ(copyWheel.Tag(), "Wheel");
  EXPECT_EQ(copyWheel.GetTransform().LocalPosition(), glm::vec3(1, 0, 2));
  auto cc = copy->GetComponent<Counter>();
  ASSERT_TRUE(cc);
  EXPECT_NE(cc.Get(), c.Get());
  EXPECT_EQ(cc->target.Get(), &copyWheel.GetTransform());
  ASSERT_EQ(cc->others.size(), 2u);
  EXPECT_EQ(cc->others[0].Get(), &copyWheel);
  EXPECT_EQ(cc->others[1], outside);
  EXPECT_EQ(cc->buddy, copyWheel.GetComponent<Counter>());
  EXPECT_EQ(copyWheel.GetComponent<Counter>()->target.Get(), &outside->GetTransform());
  // The original is untouched.
  EXPECT_EQ(c->target.Get(), &wheel->GetTransform());
  // Field values are copied, then the copy wakes by itself.
  EXPECT_EQ(cc->awakes, c->awakes + 1);
  // The original was enabled once, so the copy ends at 2: one copied and one of its own.
  EXPECT_EQ(cc->enables, c->enables + 1);
}

TEST(Instantiate, InactiveTemplateGivesInactiveCopyThatWakesOnActivation) {
  World world;
  int awakes = 0;
  auto prefab = world.CreateTemplate("Police");
  auto gun = GameObject::Create(prefab->GetTransform(), "Gun");
  prefab->AddComponent<Counter>()->globalAwakes = &awakes;
  gun->AddComponent<Counter>()->globalAwakes = &awakes;
  EXPECT_EQ(awakes, 0) << "template components never run";
  // The copy takes over this inactive state, which keeps it asleep through the first tick below.
  prefab->SetActive(false);

  auto copy = Instantiate(prefab);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_FALSE(copy->ActiveInHierarchy());
  EXPECT_EQ(awakes, 0);
  world.Tick(1.0 / 60);
  EXPECT_EQ(copy->GetComponent<Counter>()->starts, 0);

  copy->SetActive(true);
  // Awake runs within SetActive for both the copy and its gun child, while Start waits for the
  // next tick.
  EXPECT_EQ(awakes, 2);
  world.Tick(1.0 / 60);
  EXPECT_EQ(copy->GetComponent<Counter>()->starts, 1);
  EXPECT_EQ(copy->GetComponentInChildren<Counter>(), copy->GetComponent<Counter>());
  EXPECT_TRUE(prefab->IsTemplate());
  EXPECT_FALSE(copy->IsTemplate());
}

TEST(Instantiate, UnderParentKeepsLocalPoseOrWorldPose) {
  World world;
  auto prefab = world.CreateTemplate("Box");
  prefab->GetTransform().SetLocalPosition({1, 2, 3});
  auto parent = GameObject::Create(world, "Parent");
  parent->GetTransform().SetPosition({10, 0, 0});

  auto local = Instantiate(prefab, Ref<Transform>(&parent->GetTransform()));
  EXPECT_EQ(local->GetTransform().Parent(), &parent->GetTransform());
  // The parent only shifts, so the local (1, 2, 3) lands at (10 + 1, 2, 3).
  EXPECT_EQ(local->GetTransform().Position(), glm::vec3(11, 2, 3));

  auto keep = Instantiate(prefab, Ref<Transform>(&parent->GetTransform()), true);
  // With true the world position is kept, which makes the local x 1 - 10 = -9.
  EXPECT_EQ(keep->GetTransform().Position(), glm::vec3(1, 2, 3));

  auto placed = Instantiate(prefab, glm::vec3(5, 5, 5), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(placed->GetTransform().Position(), glm::vec3(5, 5, 5));
  // Given no parent, the copy of a template goes into the active scene.
  EXPECT_EQ(placed->GetScene(), world.Scenes().GetActiveScene());
}

TEST(Instantiate, ComponentFormReturnsTheCopysComponent) {
  World world;
  auto prefab = world.CreateTemplate("T");
  auto counter = prefab->AddComponent<Counter>();
  // Copying a component copies its whole GameObject and hands back the counterpart of the
  // component passed in.
  Ref<Counter> copy = Instantiate(counter);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, counter);
  EXPECT_EQ(copy->GetGameObject().Name(), "T(Clone)");
}

TEST(Instantiate, NoneOriginalAndUncopyableComponentFailCleanly) {
  World world;
  SetLogEcho(false);
  EXPECT_FALSE(Instantiate(Ref<GameObject>{}));
  SetLogEcho(true);
  auto go = GameObject::Create(world, "X");
  go->AddComponent<NotCopyable>();
  // Counted once the original is complete, so an equal count after the throw means the failed copy
  // left no objects behind.
  const auto before = world.ObjectCount();
  EXPECT_THROW(Instantiate(go), std::logic_error);
  EXPECT_EQ(world.ObjectCount(), before);
}

TEST(Refs, ReadAsNoneOnceDestroyedEverywhere) {
  World world;
  auto go = GameObject::Create(world, "A");
  Ref<GameObject> copy = go;
  Ref<Object> asObject = go;
  auto t = Ref<Transform>(&go->GetTransform());
  EXPECT_TRUE(go == copy);
  EXPECT_TRUE(RefCast<GameObject>(asObject) == go);
  // The cast goes by the object's real type, and a mismatch gives none instead of an error.
  EXPECT_FALSE(RefCast<Transform>(asObject));
  // Takes effect before it returns. The transform goes with its object, so t reads as none
  // although only go was named.
  Object::DestroyImmediate(go);
  for (bool alive : {static_cast<bool>(go), static_cast<bool>(copy), static_cast<bool>(asObject),
                     static_cast<bool>(t)}) {
    EXPECT_FALSE(alive);
  }
  EXPECT_TRUE(copy == nullptr);
  Ref<GameObject> never;
  EXPECT_TRUE(never == copy) << "gone compares equal to none";
}

TEST(Components, LookupOnSelfChildrenAndParents) {
  World world;
  auto root = GameObject::Create(world, "Root");
  auto a = GameObject::Create(root->GetTransform(), "A");
  auto b = GameObject::Create(a->GetTransform(), "B");
  auto c1 = b->AddComponent<Counter>();
  auto c2 = b->AddComponent<Counter>();
  auto behaviours = b->GetComponents<Behaviour>();
  ASSERT_EQ(behaviours.size(), 2u);
  EXPECT_EQ(behaviours[0], c1);
  EXPECT_EQ(behaviours[1], c2);
  EXPECT_EQ(root->GetComponentInChildren<Counter>(), c1);
  EXPECT_EQ(root->GetComponentsInChildren<Counter>().size(), 2u);
  auto rc = root->AddComponent<Counter>();
  // The upward search begins at b itself, so it meets c1 before the root's rc.
  EXPECT_EQ(b->GetComponentInParent<Counter>(), c1);
  // This makes b inactive in the hierarchy as well, so plain searches pass over c1 and c2.
  a->SetActive(false);
  EXPECT_FALSE(root->GetComponentInChildren<Counter>().Get() == c1.Get());
  EXPECT_EQ(root->GetComponentInChildren<Counter>(true), rc);
  EXPECT_EQ(root->GetComponentsInChildren<Counter>().size(), 1u);
  // With inactive objects included, the root's rc joins c1 and c2 on b.
  EXPECT_EQ(root->GetComponentsInChildren<Counter>(true).size(), 3u);
  EXPECT_EQ(b->GetComponentInParent<Counter>(), rc) << "inactive objects on the way are skipped";
  EXPECT_EQ(b->GetComponentInParent<Counter>(true), c1);
  EXPECT_EQ(world.FindObjectOfType<Counter>(), rc);
  EXPECT_EQ(world.FindObjectsOfType<Counter>(true).size(), 3u);
  Ref<Counter> out;
  EXPECT_TRUE(b->TryGetComponent(out));
}

}  // namespace
}  // namespace engine::scene
