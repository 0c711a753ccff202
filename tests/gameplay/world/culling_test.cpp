/*
 * Runs scenes frame by frame to check how cars, particle effects and shadow casters react when
 * their bounding spheres enter or leave the camera's view. A shared fixture supplies the tagged
 * main camera, and tests add the camera rig themselves because effect and shadow cullers finish
 * their set-up only once it is registered. Objects are usually moved by setting their transform,
 * after which a frame must run before the outcome can be read. Two derived fixtures add an ECS
 * side: one runs the system that spreads effects over frame groups, the other counts visibility
 * events in the world's pools.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/common/common_components.h"
#include "core/mono_links/mono_entity.h"
#include "core/physics/ecs_physics_events.h"
#include "core/physics/physics_events.h"
#include "engine/anim/animator.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/world/car_culling.h"
#include "gameplay/world/particle_culling_system.h"
#include "gameplay/world/particle_system_culling.h"
#include "gameplay/world/shadow_caster_culling.h"
#include "tests/core/mono_links/game_world_fixture.h"

namespace tarnwell::culling {
namespace {

using core::ecs::mono_links::MonoEntity;
using engine::render::ShadowCastingMode;
using engine::scene::GameObject;
using engine::scene::Ref;

// At this step the 300-frame cap in the car test amounts to 5 seconds of simulated time.
constexpr float kFrame = 1.0f / 60;
// In front of the camera (at the origin, looking along +z) and well behind it.
const glm::vec3 kInView{0, 0, 30};
const glm::vec3 kOutOfView{0, 0, -60};

// Holds a scene with one camera tagged MainCamera and deliberately no rig, so a test can observe
// cullers before and after RegisterRig.
class CullingTest : public testing::GameWorldTest {
 protected:
  CullingTest() {
    auto cameraObject = GameObject::Create(scene, "Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::render::Camera>();
  }
  void RegisterRig() {
    auto rig = GameObject::Create(scene, "Rig")->AddComponent<camera::CameraRig>();
    rig->Camera = camera;
    core::ServiceLocator::Reg(rig, true);
  }
  // Returns the effect inactive. The caller can still set group numbers, the static flag or
  // listeners, and must call SetActive(true) before frames have any effect on its culling.
  Ref<GameObject> Effect(const glm::vec3& at) {
    auto go = GameObject::Create(scene, "Effect");
    go->SetActive(false);
    go->GetTransform().SetPosition(at);
    auto ps = go->AddComponent<engine::fx::ParticleSystem>();
    ps->Emission().RateOverTime = 60;
    go->AddComponent<engine::render::ParticleSystemRenderer>();
    go->AddComponent<ParticleSystemCulling>()->cullingRadius = 1.0f;
    return go;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(kFrame);
  }

  Ref<engine::render::Camera> camera;
};

// Covers the full cycle: visible and dynamic, frozen as kinematic when out of view, dynamic again
// on return, and released when the culler is disabled while still out of view.
TEST_F(CullingTest, ACarLeavingTheViewFreezesAndComesBackDynamic) {
  engine::physics::PhysicsSystem::For(scene);
  auto car = GameObject::Create(scene, "Car");
  car->GetTransform().SetPosition(kInView);
  car->AddComponent<engine::physics::BoxCollider>();
  auto body = car->AddComponent<engine::physics::Rigidbody>();
  // Without gravity the body keeps its height, so the sideways velocity set below is what takes it
  // out of view.
  body->SetUseGravity(false);
  auto culler = car->AddComponent<CarCulling>();
  culler->cullingRadius = 2.0f;
  culler->rigidbody = body;
  Frames(2);
  ASSERT_TRUE(culler->IsVisible());
  EXPECT_FALSE(body->IsKinematic());

  // Driven sideways: its sphere follows it out of the view.
  body->SetVelocity({40, 0, 0});
  // The cap turns a car that never freezes into a failed assertion instead of an endless loop. At
  // 40 m/s the car covers about 0.67 m a frame, so it passes 15 m after some 23 frames, well
  // inside the limit.
  int frames = 0;
  while (!body->IsKinematic() && frames < 300) {
    Frame(kFrame);
    ++frames;
  }
  ASSERT_TRUE(body->IsKinematic());
  const float leftAt = car->GetTransform().Position().x;
  EXPECT_GT(leftAt, 15.0f);  // past the edge of the view at 30 m, plus the radius
  EXPECT_TRUE(culler->Frozen());

  car->GetTransform().SetPosition(kInView);
  Frames(2);
  EXPECT_FALSE(body->IsKinematic());

  car->GetTransform().SetPosition(kOutOfView);
  Frames(2);
  ASSERT_TRUE(body->IsKinematic());
  culler->SetEnabled(false);
  EXPECT_FALSE(body->IsKinematic());  // at once, not at the next evaluation
  Frames(2);
  EXPECT_FALSE(body->IsKinematic());
}

// A car of the level wakes before the camera; its culler, naming no body, takes its object's.
TEST_F(CullingTest, ACarWakingBeforeTheCameraTakesItOnceItExists) {
  // The camera is switched off before the car is created, so the culler wakes with no active
  // camera to take.
  camera->GetGameObject().SetActive(false);
  auto car = GameObject::Create(scene, "Car");
  car->GetTransform().SetPosition(kInView);
  auto body = car->AddComponent<engine::physics::Rigidbody>();
  auto culler = car->AddComponent<CarCulling>();
  // The body is already filled in when AddComponent returns, which is why the Rigidbody is added
  // before the culler.
  EXPECT_TRUE(culler->rigidbody == body);
  Frames(2);
  // The car stands in front of where the camera is, yet it counts as not visible while no camera
  // is active.
  EXPECT_FALSE(culler->IsVisible());
  camera->GetGameObject().SetActive(true);
  Frames(2);
  EXPECT_TRUE(culler->IsVisible());
}

// Follows one effect through set-up, a move without a group, disabling and re-enabling, and
// finally a move with a group. The listener's record shows which of these steps count as a change.
TEST_F(CullingTest, EffectsWaitForTheRigThenApplyTheirVisibilityAtOnce) {
  auto seen = Effect(kInView);
  auto hidden = Effect(kOutOfView);
  std::vector<bool> changes;
  // Subscribed while the effect is still inactive, so an event raised during set-up would be
  // recorded too. The empty list checked after the rig appears depends on this.
  hidden->GetComponent<ParticleSystemCulling>()->cullingChanged.AddListener(
      [&](bool visible) { changes.push_back(visible); });
  seen->SetActive(true);
  hidden->SetActive(true);
  Frames(3);  // no rig yet: nothing is culled
  auto hiddenCulling = hidden->GetComponent<ParticleSystemCulling>();
  EXPECT_FALSE(hiddenCulling->IsInit());
  EXPECT_FALSE(hidden->GetComponent<engine::fx::ParticleSystem>()->IsPaused());

  RegisterRig();
  Frames(1);
  EXPECT_TRUE(hiddenCulling->IsInit());
  auto hiddenSystem = hidden->GetComponent<engine::fx::ParticleSystem>();
  EXPECT_TRUE(hiddenSystem->IsPaused());  // applied at set-up, before any change
  EXPECT_FALSE(hidden->GetComponent<engine::render::ParticleSystemRenderer>()->Enabled());
  EXPECT_FALSE(seen->GetComponent<engine::fx::ParticleSystem>()->IsPaused());
  // The initial state pauses the system and turns off its renderer without raising cullingChanged.
  // Listeners hear of later changes only.
  EXPECT_TRUE(changes.empty());

  hidden->GetTransform().SetPosition(kInView);  // without a group count the sphere stays
  Frames(2);
  EXPECT_TRUE(hiddenSystem->IsPaused());

  hiddenCulling->SetEnabled(false);  // disabling plays it with its renderers on
  EXPECT_FALSE(hiddenSystem->IsPaused());
  EXPECT_TRUE(hidden->GetComponent<engine::render::ParticleSystemRenderer>()->Enabled());
  hiddenCulling->SetEnabled(true);  // a fresh sphere where it is now
  Frames(1);
  EXPECT_FALSE(hiddenSystem->IsPaused());
  // One entry in all: disabling plays the effect again without an event, and the new sphere at the
  // in-view position then reports true.
  EXPECT_EQ(changes, std::vector<bool>{true});

  hidden->GetTransform().SetPosition(kOutOfView);
  // With one group and index 0 each frame is the effect's turn, so the sphere now follows the
  // transform and a single frame is enough to hide it.
  hiddenCulling->SetGroupCount(1);
  hiddenCulling->SetGroupIndex(0);
  Frames(1);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_TRUE(hiddenSystem->IsPaused());
}

// Checks both uses of the group numbers: which frames an effect is tested on, and whether its
// sphere follows the transform.
TEST_F(CullingTest, AGroupedEffectIsTestedOnItsOwnFramesAndAStaticOneKeepsItsSphere) {
  RegisterRig();
  auto go = Effect(kInView);
  auto culling = go->GetComponent<ParticleSystemCulling>();
  culling->SetGroupCount(3);
  culling->SetGroupIndex(1);
  go->SetActive(true);
  std::vector<int> enabledFrames;
  for (int frame = 0; frame < 9; ++frame) {
    Frame(kFrame);
    if (culling->GroupEnabled()) enabledFrames.push_back(frame);
  }
  // An effect is enabled when the frame number modulo the count equals its index: 1, 4 and 7 all
  // leave 1 when divided by 3.
  EXPECT_EQ(enabledFrames, (std::vector<int>{1, 4, 7}));

  go->GetTransform().SetPosition({5, 0, 30});
  // By the loop's count this is frame 9, which is outside the 1, 4, 7 pattern, yet the sphere is
  // expected at the new position already.
  Frames(1);
  EXPECT_EQ(culling->Sphere().position, glm::vec3(5, 0, 30));  // a moving one follows

  auto still = Effect(kInView);
  auto stillCulling = still->GetComponent<ParticleSystemCulling>();
  // The static flag and group are set before activation, so the first frame places the sphere at
  // the in-view position. The later move must neither shift it nor pause the system.
  stillCulling->isStatic = true;
  stillCulling->SetGroupCount(1);
  stillCulling->SetGroupIndex(0);
  still->SetActive(true);
  Frames(1);
  still->GetTransform().SetPosition(kOutOfView);
  Frames(3);
  EXPECT_EQ(stillCulling->Sphere().position, kInView);
  EXPECT_FALSE(still->GetComponent<engine::fx::ParticleSystem>()->IsPaused());
}

// The effects of `count` entities numbered by the system; the first `statics` are static and
// already hold index 2 of 3.
class ParticleCullingSystemTest : public CullingTest {
 protected:
  // Numbering happens in Run, which the tests call directly. The effects stay inactive throughout,
  // since assigning groups needs no frames.
  ParticleCullingSystemTest() {
    systems = std::make_unique<engine::ecs::EcsSystems>(*ecs);
    systems->Add<core::ecs::culling::ParticleCullingSystem>().Inject();
    systems->Init();
  }
  // Gives the effect an entity with both the culling and the game object component. The two
  // vectors grow together, so one index names the same effect in both.
  Ref<ParticleSystemCulling> Add() {
    auto go = Effect(kInView);
    auto culling = go->GetComponent<ParticleSystemCulling>();
    const int e = ecs->NewEntity();
    ecs->GetPool<core::ecs::culling::ParticleCullingComp>().Add(e).cullingGroup = culling;
    ecs->GetPool<core::ecs::common::GameObjectComp>().Add(e).GameObject = go;
    entities.push_back(e);
    effects.push_back(culling);
    return culling;
  }
  std::unique_ptr<engine::ecs::EcsSystems> systems;
  std::vector<int> entities;
  std::vector<Ref<ParticleSystemCulling>> effects;
};

// The expected counts match a whole division by 30 plus one: 29 gives 0 + 1 = 1, 30 gives 1 + 1 =
// 2 and 65 gives 2 + 1 = 3.
TEST_F(ParticleCullingSystemTest, SplitsEffectsIntoGroupsOfAboutThirty) {
  struct Case {
    int effects;
    int groups;
  };
  // Effects pile up from case to case and Add only tops them up, so the sizes must ascend. Each
  // Run also has to renumber effects placed by the case before.
  for (const Case c : {Case{10, 1}, Case{29, 1}, Case{30, 2}, Case{65, 3}}) {
    SCOPED_TRACE(c.effects);
    while (static_cast<int>(effects.size()) < c.effects) Add();
    systems->Run();
    for (int k = 0; k < c.effects; ++k) {
      EXPECT_EQ(effects[k]->GroupCount(), c.groups);
      EXPECT_EQ(effects[k]->GroupIndex(), k % c.groups);
    }
  }
}

// Two runs are compared, first with 65 effects and then with 5. Static effects numbered in the
// first run keep three groups while the moving ones drop to one.
TEST_F(ParticleCullingSystemTest, AStaticEffectKeepsItsAssignmentAndStillCounts) {
  for (int i = 0; i < 65; ++i) Add();
  effects[0]->isStatic = true;
  effects[1]->isStatic = true;
  effects[1]->SetGroupCount(5);  // only a count: numbered like a moving one
  systems->Run();
  EXPECT_EQ(effects[1]->GroupCount(), 3);
  effects[2]->isStatic = true;  // index 2 of 3 from the run above
  ASSERT_EQ(effects[2]->GroupIndex(), 2);
  // Entities 0 to 4 remain, so moving effects now belong to a single group. The deleted entities'
  // effects are still held by the vector but are no longer numbered.
  for (std::size_t i = 5; i < entities.size(); ++i) ecs->DelEntity(entities[i]);
  systems->Run();
  EXPECT_EQ(effects[2]->GroupCount(), 3);
  EXPECT_EQ(effects[2]->GroupIndex(), 2);
  EXPECT_EQ(effects[0]->GroupCount(), 3);  // static, assigned in the first run: kept
  EXPECT_EQ(effects[1]->GroupIndex(), 1);
  for (int k : {3, 4}) {
    EXPECT_EQ(effects[k]->GroupCount(), 1);
    EXPECT_EQ(effects[k]->GroupIndex(), 0);
  }
}

// Points the static world pointer of the physics events at this test's world, so visibility events
// land in pools the test can count.
class ShadowCullingTest : public CullingTest {
 protected:
  ShadowCullingTest() {
    engine::ecs::EcsWorld* world = ecs.get();
    core::ecs::physics::EcsPhysicsEvents::EcsWorld = world;
    RegisterRig();
  }
  // The pointer is static and outlives the fixture. It is cleared here, before the base class lets
  // go of the world, so that it cannot dangle into the next test.
  ~ShadowCullingTest() override { core::ecs::physics::EcsPhysicsEvents::EcsWorld = nullptr; }
  // Everything is configured while the object is inactive, so the culler has its radius, animation
  // flag and optional entity link by the time it is activated.
  Ref<GameObject> Person(bool withEntity) {
    auto go = GameObject::Create(scene, "Person");
    go->SetActive(false);
    go->GetTransform().SetPosition(kInView);
    go->AddComponent<engine::render::MeshFilter>();
    go->AddComponent<engine::render::MeshRenderer>();
    go->AddComponent<engine::anim::Animator>();
    auto culling = go->AddComponent<ShadowCasterCulling>();
    culling->animationCulling = true;
    culling->cullingRadius = 1.0f;
    if (withEntity) {
      auto entity = go->AddComponent<MonoEntity>();
      entity->Make(*ecs, ecs->NewEntity());
      culling->monoEntity = entity;
    }
    go->SetActive(true);
    return go;
  }
  // Counts the entities holding the event now. Events stay in their pool until removed, so a test
  // expecting no new one must clear the pool first.
  template <class Event>
  int Events() {
    return ecs->GetPool<Event>().GetCount();
  }
};

TEST_F(ShadowCullingTest, SwitchesShadowsAndAnimatorAndTellsTheEntityWhileItLives) {
  using core::ecs::physics::events::BecameInvisibleEvent;
  using core::ecs::physics::events::BecameVisibleEvent;
  auto person = Person(true);
  auto renderer = person->GetComponent<engine::render::MeshRenderer>();
  auto animator = person->GetComponent<engine::anim::Animator>();
  Frames(1);
  EXPECT_EQ(Events<BecameVisibleEvent>(), 1);

  person->GetTransform().SetPosition(kOutOfView);
  Frames(1);
  EXPECT_EQ(renderer->ShadowCasting(), ShadowCastingMode::Off);
  EXPECT_FALSE(animator->Enabled());
  EXPECT_EQ(Events<BecameInvisibleEvent>(), 1);

  // Emptied so that the zero expected further down can only mean that nothing was raised for the
  // dead entity.
  ecs->GetPool<BecameInvisibleEvent>().DelAll();
  person->GetTransform().SetPosition(kInView);
  Frames(1);
  // Marked dead while in view, so the next change to hidden is the first one after death. Shadows
  // and animator must still switch.
  person->GetComponent<MonoEntity>()->SetAlive(false);
  person->GetTransform().SetPosition(kOutOfView);
  Frames(1);
  EXPECT_EQ(Events<BecameInvisibleEvent>(), 0);  // a dead entity is not reported
  EXPECT_FALSE(animator->Enabled());

  // The person is still out of view here: disabling the culler restores shadows and animator
  // regardless of visibility.
  person->GetComponent<ShadowCasterCulling>()->SetEnabled(false);
  EXPECT_EQ(renderer->ShadowCasting(), ShadowCastingMode::On);
  EXPECT_TRUE(animator->Enabled());
}

TEST_F(ShadowCullingTest, WithoutAnEntityOnlyShadowsAndAnimatorChange) {
  auto person = Person(false);
  auto renderer = person->GetComponent<engine::render::MeshRenderer>();
  // Comparing entity counts shows that no entity was created to carry an event when the culler has
  // no entity link.
  const int before = ecs->GetEntitiesCount();
  person->GetTransform().SetPosition(kOutOfView);
  Frames(2);  // hidden from the start: nothing changes before the first change
  EXPECT_EQ(renderer->ShadowCasting(), ShadowCastingMode::On);
  // The person has to be seen once before hiding counts as a change. Only then do shadows and
  // animator go off.
  person->GetTransform().SetPosition(kInView);
  Frames(1);
  person->GetTransform().SetPosition(kOutOfView);
  Frames(1);
  EXPECT_EQ(renderer->ShadowCasting(), ShadowCastingMode::Off);
  EXPECT_FALSE(person->GetComponent<engine::anim::Animator>()->Enabled());
  EXPECT_EQ(ecs->GetEntitiesCount(), before);
}

// The culler is active from the start, so its set-up is attempted without a rig. It must stay
// uninitialised for those frames and succeed on the first one after registration.
TEST_F(CullingTest, ShadowCullersRetryUntilTheRigExists) {
  auto go = GameObject::Create(scene, "Prop");
  go->GetTransform().SetPosition(kOutOfView);
  auto culling = go->AddComponent<ShadowCasterCulling>();
  Frames(3);
  EXPECT_FALSE(culling->IsInit());
  RegisterRig();
  Frames(1);
  EXPECT_TRUE(culling->IsInit());
}

}  // namespace
}  // namespace tarnwell::culling
