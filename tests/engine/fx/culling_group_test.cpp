/*
 * Checks culling groups, which watch a borrowed array of spheres against a camera once per world
 * tick and call back when a sphere enters or leaves the view. The tests move spheres between ticks
 * and read the events and the kept visibility. They also cover a group disposed from its own
 * callback, and particle systems paused and resumed by such callbacks, where the culling has to
 * come before the particles move in the same tick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/fx/culling_group.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::fx {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A camera at the origin looking along +z.
class CullingGroupTest : public ::testing::Test {
 protected:
  // A scene has to exist before the object is made. The camera's transform is left as created,
  // which is why spheres at positive z are in view and those at negative z are behind it.
  CullingGroupTest() {
    world.Scenes().CreateScene("Level");
    camera = scene::GameObject::Create(world, "camera")->AddComponent<render::Camera>();
  }
  scene::World world;
  scene::Ref<render::Camera> camera;
};

TEST_F(CullingGroupTest, ReportsChangesOnlyWhileEnabled) {
  std::vector<BoundingSphere> spheres = {{{0, 0, 20}, 1}, {{0, 0, -20}, 1}};
  CullingGroup group(world);
  group.SetTargetCamera(camera);
  group.SetBoundingSpheres(spheres);
  std::vector<CullingGroupEvent> events;
  group.onStateChanged = [&](const CullingGroupEvent& e) { events.push_back(e); };

  world.Tick(kFrame);
  ASSERT_EQ(events.size(), 1u);  // spheres start hidden: only the one in view changes
  EXPECT_EQ(events[0].index, 0);
  EXPECT_TRUE(events[0].hasBecomeVisible());
  EXPECT_TRUE(group.IsVisible(0));
  EXPECT_FALSE(group.IsVisible(1));

  spheres[0].position = {0, 0, -20};  // borrowed: moved by its owner
  group.SetEnabled(false);
  world.Tick(kFrame);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_TRUE(group.IsVisible(0));  // kept while disabled

  group.SetEnabled(true);
  world.Tick(kFrame);
  // The sphere moved while the group was disabled. The change is reported now, because the new
  // state is compared with the one kept from before.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[1].hasBecomeInvisible());

  // A sphere whose edge reaches into the view counts as seen.
  spheres[1].position = {0, 0, -1.5f};
  // The centre lies 1.5 behind the camera, but with radius 2 the sphere spans z from -3.5 to 0.5
  // and so reaches in front of it.
  spheres[1].radius = 2.0f;
  world.Tick(kFrame);
  EXPECT_TRUE(group.IsVisible(1));
}

TEST_F(CullingGroupTest, DisposedGroupsLeaveEvenFromTheirOwnCallback) {
  std::vector<BoundingSphere> spheres = {{{0, 0, 10}, 1}, {{0, 0, 12}, 1}};
  auto group = std::make_unique<CullingGroup>(world);
  group->SetTargetCamera(camera);
  group->SetBoundingSpheres(spheres);
  int calls = 0;
  group->onStateChanged = [&](const CullingGroupEvent&) {
    ++calls;
    // Disposes the group without destroying it: the running callback is a member of the group, so
    // freeing the group here would free the function being executed.
    group->Dispose();
  };
  world.Tick(kFrame);
  EXPECT_EQ(calls, 1);  // the second sphere is not reported once disposed
  EXPECT_EQ(CullingGroupRegistry::For(world).GroupCount(), 0);
  group.reset();
  // Ticks with the group gone, so a registry that still pointed at it would touch freed memory.
  world.Tick(kFrame);
}

TEST_F(CullingGroupTest, AnEffectPausedByItsCallbackDoesNotMoveThatFrame) {
  auto go = scene::GameObject::Create(world, "fx");
  go->GetTransform().SetPosition({0, 0, 10});
  auto ps = go->AddComponent<ParticleSystem>();
  ps->Main().StartSpeed = 1.0f;
  ps->Emission().Bursts = {{0.0f, 5}};
  world.Tick(kFrame);
  ASSERT_EQ(ps->ParticleCount(), 5);

  std::vector<BoundingSphere> spheres = {{{0, 0, 10}, 1}};
  CullingGroup group(world);
  group.SetTargetCamera(camera);
  group.SetBoundingSpheres(spheres);
  group.onStateChanged = [&](const CullingGroupEvent& e) {
    if (e.isVisible)
      ps->Play();
    else
      ps->Pause();
  };
  world.Tick(kFrame);
  spheres[0].position = {0, 0, -10};
  // A copy of the particles, taken before the tick that hides the sphere, so the comparison is
  // with the old state and not with itself.
  const auto before = ps->Particles();
  const float time = ps->Time();
  world.Tick(kFrame);
  // The callback paused the system during this tick, before its particles were advanced; otherwise
  // they would have moved one frame further.
  EXPECT_TRUE(ps->IsPaused());
  EXPECT_EQ(ps->Particles(), before);
  EXPECT_EQ(ps->Time(), time);

  spheres[0].position = {0, 0, 10};
  world.Tick(kFrame);
  EXPECT_FALSE(ps->IsPaused());
  EXPECT_NE(ps->Particles(), before);
  EXPECT_GT(ps->Time(), time);  // resumed, not started again
}

TEST_F(CullingGroupTest, PlayingAPausedSystemThatNeverStartedStartsIt) {
  auto go = scene::GameObject::Create(world, "fx");
  // Inactive while being set up, so that PlayOnAwake is already off when the component first
  // becomes active.
  go->SetActive(false);
  auto ps = go->AddComponent<ParticleSystem>();
  ps->Main().PlayOnAwake = false;
  go->SetActive(true);
  ps->Pause();  // hidden before anyone played it
  // Play has two cases, resuming a paused life and starting a new one. Here no life has begun, so
  // clearing the pause alone would not be enough.
  ps->Play();
  EXPECT_FALSE(ps->IsPaused());
  EXPECT_TRUE(ps->IsPlaying());
}

}  // namespace
}  // namespace engine::fx
