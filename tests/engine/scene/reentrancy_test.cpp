/*
 * Changes the object tree from inside the callbacks that the world makes while it is walking that
 * same tree. Each test puts a lambda into a Hooked component, triggers it by destroying,
 * activating or ticking, and then looks at the handles: a handle to a destroyed object converts to
 * false. Surviving the walk matters as much as the final state, which is why some tests tick again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace engine::scene {
namespace {

// Runs whatever the test hands it from inside a callback.
class Hooked : public Behaviour {
 public:
  // Any of these may stay empty. Each callback tests its function first, since calling an empty
  // std::function throws.
  std::function<void(Hooked&)> awake, onDisable, onDestroy, update;
  int destroyed = 0;

 protected:
  void Awake() override {
    if (awake) awake(*this);
  }
  void OnDisable() override {
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    ++destroyed;
    if (onDestroy) onDestroy(*this);
  }
  void Update() override {
    if (update) update(*this);
  }
};

TEST(Reentrancy, ChildDestroyingItsParentDuringOwnDestroy) {
  World world;
  auto grand = GameObject::Create(world, "Grand");
  auto parent = GameObject::Create(grand->GetTransform(), "Parent");
  auto child = GameObject::Create(parent->GetTransform(), "Child");
  auto h = child->AddComponent<Hooked>();
  // Destroying Parent reaches Child, whose callback then destroys Grand, the owner of the Parent
  // that is still being destroyed. All three must be gone afterwards, and the next tick must find
  // nothing left of them.
  h->onDestroy = [grand](Hooked&) { Object::DestroyImmediate(grand); };
  Object::DestroyImmediate(parent);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  EXPECT_FALSE(grand);
  world.Tick(1.0 / 60);
}

TEST(Reentrancy, CallbacksThatChangeTheWorldWhileItIsWalked) {
  World world;
  auto root = GameObject::Create(world, "Root");
  auto a = GameObject::Create(root->GetTransform(), "A");
  auto b = GameObject::Create(root->GetTransform(), "B");
  // Root is switched off first so that the components added below wake only at SetActive(true),
  // when the awake function is already in place.
  root->SetActive(false);
  // A deactivates its own parent and destroys its sibling while the parent is being activated.
  auto ha = a->AddComponent<Hooked>();
  ha->awake = [root, b](Hooked&) {
    Object::DestroyImmediate(b);
    root->SetActive(false);
  };
  auto hb = b->AddComponent<Hooked>();
  root->SetActive(true);
  EXPECT_FALSE(b);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_FALSE(ha->IsActiveAndEnabled());
  // Updates that destroy other updaters, add objects and disable themselves.
  std::vector<Ref<Hooked>> all;
  for (int i = 0; i < 20; ++i)
    all.push_back(GameObject::Create(world, "U")->AddComponent<Hooked>());
  for (int i = 0; i < 20; ++i) {
    all[i]->update = [&world, &all, i](Hooked& self) {
      // Object 0 destroys 1 before its turn, so 1 never destroys 2; then 2 destroys 3, and so on.
      // The even ones remain, which gives the 10 expected below.
      if (i + 1 < 20) Object::DestroyImmediate(all[i + 1]);
      GameObject::Create(world, "Spawned")->AddComponent<Hooked>();
      self.SetEnabled(false);
    };
  }
  world.Tick(1.0 / 60);
  world.Tick(1.0 / 60);
  int alive = 0;
  for (auto& r : all) alive += r ? 1 : 0;
  EXPECT_EQ(alive, 10);
}

TEST(Reentrancy, DestroyFromOnDisableAndDeferredDuringDestroy) {
  World world;
  auto x = GameObject::Create(world, "X");
  auto y = GameObject::Create(world, "Y");
  auto hx = x->AddComponent<Hooked>();
  // Destroying X disables it, and that callback asks for Y to go while the deferred destroys are
  // already being carried out.
  hx->onDisable = [y](Hooked&) { Object::Destroy(y); };
  Object::Destroy(x);
  world.Tick(1.0 / 60);
  EXPECT_FALSE(x);
  EXPECT_FALSE(y) << "a destroy asked for while destroying goes in the same frame";
  // Destroying twice, or a gone handle, is harmless.
  auto z = GameObject::Create(world, "Z");
  auto hz = z->AddComponent<Hooked>();
  Object::Destroy(z);
  Object::Destroy(z);
  world.Tick(1.0 / 60);
  Object::Destroy(z);
  Object::DestroyImmediate(z);
  EXPECT_FALSE(hz);
}

TEST(Reentrancy, TeardownRunsOnDestroyOnce) {
  // The counter lives outside the block because the callbacks run when the World leaves it.
  int destroyed = 0;
  {
    World world;
    auto a = GameObject::Create(world, "A");
    a->AddComponent<Hooked>()->onDestroy = [&destroyed](Hooked&) { ++destroyed; };
    auto inactive = GameObject::Create(world, "Off");
    inactive->SetActive(false);
    // Adding 100 rather than 1 tells the cases apart: 101 would mean the inactive component was
    // called too, 2 that the active one was called twice.
    inactive->AddComponent<Hooked>()->onDestroy = [&destroyed](Hooked&) { destroyed += 100; };
  }
  EXPECT_EQ(destroyed, 1) << "a component that never woke gets no OnDestroy";
}

}  // namespace
}  // namespace engine::scene
