/*
 * Checks how disposable components end and in what order UpdateComponent calls its subscribers.
 * Each test builds a small world, acts on one component and ticks the world, because the results
 * of destruction are read after a tick. The references then show what is left: they turn false
 * once their object or component is destroyed.
 */
#include "core/base/update_component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace quillast::base {
namespace {

using engine::scene::GameObject;
using engine::scene::World;

// Counts destructions in a variable outside the component, which can still be read when the
// component is gone.
class CountingDisposable : public DisposableMonoBehaviour {
 public:
  // Must be set before the component is destroyed, as OnDestroy writes through it.
  int* destroyed = nullptr;

 protected:
  void OnDestroy() override {
    ++*destroyed;
    DisposableMonoBehaviour::OnDestroy();
  }
};

TEST(DisposableMonoBehaviour, DisposingTwiceDestroysTheObjectOnce) {
  int destroyed = 0;
  World world;
  auto object = GameObject::Create(world, "owner");
  auto component = object->AddComponent<CountingDisposable>();
  component->destroyed = &destroyed;
  component->Dispose();
  EXPECT_TRUE(component->HasDisposed());
  // The second call must change nothing: the count below stays at 1.
  component->Dispose();
  world.Tick(1.0 / 60);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(object);
}

TEST(DisposableMonoBehaviour, ANonOwnerRemovesOnlyItself) {
  int destroyed = 0;
  World world;
  auto object = GameObject::Create(world, "kept");
  auto component = object->AddComponent<CountingDisposable>();
  component->destroyed = &destroyed;
  // Ownership is on by default, as the test above shows, where the whole object goes; here it is
  // switched off and the object survives its component.
  component->IsOwnerOfGameObject = false;
  component->Dispose();
  world.Tick(1.0 / 60);
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(object);
  EXPECT_FALSE(component);
}

TEST(UpdateComponent, PausableSubscribersRunFirstAndOnlyWhileNotPaused) {
  std::vector<std::string> calls;
  World world;
  auto object = GameObject::Create(world, "updates");
  auto updates = object->AddComponent<UpdateComponent>();
  IUpdateSender& plain = updates->UpdateSender();
  IPauseableUpdateSender& pauseable = updates->PauseableUpdateSender();
  plain.OnUpdate().Subscribe([&](float) { calls.push_back("update"); });
  plain.OnLateUpdate().Subscribe([&](float) { calls.push_back("late"); });
  plain.OnFixedUpdate().Subscribe([&](float step) {
    // The step handed to subscribers is the world's fixed step, not the length of the tick.
    EXPECT_FLOAT_EQ(step, world.GetTime().FixedDeltaTime());
    calls.push_back("fixed");
  });
  pauseable.OnUpdate().Subscribe([&](float) { calls.push_back("p-update"); });
  pauseable.OnLateUpdate().Subscribe([&](float) { calls.push_back("p-late"); });
  pauseable.OnFixedUpdate().Subscribe([&](float) { calls.push_back("p-fixed"); });

  world.Tick(0.025);  // one fixed step
  // The phases run as fixed, update, late, and within each phase the pausable subscriber comes
  // first, although the plain ones subscribed earlier.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"p-fixed", "fixed", "p-update", "update", "p-late", "late"}));
  calls.clear();
  updates->SetPaused(true);
  world.Tick(0.02);
  // Pausing silences the pausable subscribers only; the plain ones still get all three phases.
  EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "update", "late"}));

  // The component owns its game object, so disposing it takes the object away as well.
  updates->Dispose();
  world.Tick(0.02);
  EXPECT_FALSE(updates);
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace quillast::base
