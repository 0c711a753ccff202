/*
 * Checks the systems that mark units and cars for unloading, switch distant objects off and freeze
 * unseen destructibles. Each test starts its systems through the fixture, places entities at
 * viewport points or world positions, runs frames and reads the resulting components, active flags
 * and body states. Unloading is checked only as far as the UnloadComp mark. Trigger and visibility
 * events are added by hand, so no test depends on physics contacts or rendering to produce them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/mono_links/mono_entity.h"
#include "core/physics/physics_events.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/police/police_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/world/disable_by_distance_system.h"
#include "gameplay/world/optimisation_visibility_system.h"
#include "gameplay/world/spawn_components.h"
#include "gameplay/world/unload_off_sight_system.h"
#include "gameplay/world/unload_out_camera_system.h"
#include "tests/gameplay/world/optimisation_fixture.h"

namespace tarnwell::testing {
namespace {

namespace opt = core::ecs::optimization;
using core::ecs::common::GameObjectComp;
using engine::physics::RigidbodyConstraints;

constexpr double kStep = 1.0 / 16.0;  // exact in binary, so timer sums land on the limit

// ---- police units out of view ----

class OutOfView : public OptimisationFixture {
 protected:
  void SetUp() override {
    OptimisationFixture::SetUp();
    config_.EnemiesConfig.UnloadOutCameraTimer = 5.0f;
  }
  int Unit(const glm::vec3& position) {
    const int entity = NewObjectEntity(position, "Police");
    Add<core::ecs::police::PoliceUnitComp>(entity);
    return entity;
  }
  // Frames of kStep until `seconds` have passed, the last one shortened to land on it.
  void Wait(double seconds) {
    // Wait(4.9) runs 78 full steps, which make 4.875 s, and a last one of 0.025 s. The small
    // tolerance keeps rounding from adding a nearly empty frame when the time is a whole number of
    // steps.
    for (; seconds > kStep + 1e-9; seconds -= kStep) Frame(kStep);
    Frame(seconds);
  }
};

TEST_F(OutOfView, AUnitIsUnloadedAfterTheTimerOutsideWithoutABreak) {
  Start<opt::UnloadOutCameraSystem>();
  // The view spans 0 to 1 on both axes, so 1.2 is past the right edge.
  const int unit = Unit(AtViewport(1.2f));
  Wait(4.9);
  EXPECT_FALSE(Has<opt::UnloadComp>(unit));
  TransformOf(unit).SetPosition(AtViewport(0.5f));  // back in view: the count starts again
  Frame(kStep);
  EXPECT_FALSE(Has<opt::InvisibleTimeComp>(unit));
  // Leaves by the bottom edge this time, so the vertical axis is covered as well.
  TransformOf(unit).SetPosition(AtViewport(0.5f, -0.2f));
  // 79 steps of 1/16 s make 4.9375 s, and the 80th lands on exactly 5.
  for (int i = 0; i < 79; ++i) Frame(kStep);
  EXPECT_FALSE(Has<opt::UnloadComp>(unit)) << "4.94 s out is not enough";
  Frame(kStep);
  EXPECT_TRUE(Has<opt::UnloadComp>(unit)) << "5 s out unloads";
  EXPECT_TRUE(Has<opt::InvisibleTimeComp>(unit)) << "the timer record stays";
}

TEST_F(OutOfView, InsideInactiveDeadAndPlayerUnitsKeepNoTimer) {
  Start<opt::UnloadOutCameraSystem>();
  const int inside = Unit(AtViewport(0.99f, 0.01f));
  // The mirrored point lies on the camera's axis behind it and still projects to the middle of the
  // view, so it counts as inside.
  const int behind = Unit(-AtViewport(0.5f));  // depth is not looked at
  const int inactive = Unit(AtViewport(-0.5f));
  const int dead = Unit(AtViewport(-0.5f));
  const int player = Unit(AtViewport(-0.5f));
  Add<core::ecs::death::DeadComp>(dead);
  Add<core::ecs::player::PlayerComp>(player);
  Frame(kStep);
  // The unit gets its timer while still active, so the later check shows that deactivation removes
  // an existing timer, not merely that none was started.
  EXPECT_TRUE(Has<opt::InvisibleTimeComp>(inactive));
  Get<GameObjectComp>(inactive).GameObject->SetActive(false);
  Frame(kStep);
  for (int unit : {inside, behind, inactive, dead, player}) {
    EXPECT_FALSE(Has<opt::InvisibleTimeComp>(unit)) << unit;
  }
}

TEST_F(OutOfView, WithoutARigCameraNothingHappensAndItIsLoggedOnce) {
  Start<opt::UnloadOutCameraSystem, opt::OffSightSystem>(false);
  const int unit = Unit(glm::vec3(1000.0f));
  Add<opt::UnloadOffSightComp>(unit);
  // 200 steps are 12.5 s, well past the 5 s limit, so a running timer would have led to an unload.
  for (int i = 0; i < 200; ++i) Frame(kStep);
  EXPECT_FALSE(Has<opt::InvisibleTimeComp>(unit));
  EXPECT_FALSE(Has<opt::UnloadComp>(unit));
  // One message from each of the two systems, in the order they were added, despite 200 frames
  // without a camera.
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_NE(errors_[0].find("UnloadOutCameraSystem"), std::string::npos);
  EXPECT_NE(errors_[1].find("OffSightSystem"), std::string::npos);
}

// ---- off sight ----

class OffSight : public OptimisationFixture {
 protected:
  // An entity whose object carries its entity component, as the scene's links make it.
  int Linked(const glm::vec3& position) {
    const int entity = NewObjectEntity(position);
    auto& record = Get<GameObjectComp>(entity);
    record.MonoEntity = record.GameObject->AddComponent<core::ecs::mono_links::MonoEntity>();
    // Trigger events refer to objects by this component, so it needs the entity's number and the
    // alive flag before an exit can be traced back to the entity.
    record.MonoEntity->SetEntity(entity);
    record.MonoEntity->SetAlive(true);
    return entity;
  }
  // Imitates a car leaving a trigger volume: the sender is the volume, the other side is the one
  // that left. Both must come from Linked, which fills in the MonoEntity read here.
  void Exit(int trigger, int leaving) {
    auto& exit = Add<core::ecs::physics::events::OnTriggerExitEvent>(ecs_.NewEntity());
    exit.SenderMonoEntity = Get<GameObjectComp>(trigger).MonoEntity;
    exit.ColliderMonoEntity = Get<GameObjectComp>(leaving).MonoEntity;
  }
};

TEST_F(OffSight, MarkedActorsGoOnlyBeyondATenthOfTheViewOutside) {
  Start<opt::OffSightSystem>();
  struct Case {
    float x, y;
    bool unloaded;
  };
  // The margin widens the view to -0.1 to 1.1 on both axes. At x, 1.05 stays and 1.11 goes; at y,
  // 1.09 stays and -0.12 goes.
  const Case cases[] = {{1.05f, 0.5f, false}, {1.11f, 0.5f, true},  {-0.05f, 0.5f, false},
                        {-0.11f, 0.5f, true}, {0.5f, 1.09f, false}, {0.5f, -0.12f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    const int actor = NewObjectEntity(AtViewport(c.x, c.y));
    Add<opt::UnloadOffSightComp>(actor);
    Frame();
    EXPECT_EQ(Has<opt::UnloadComp>(actor), c.unloaded);
    // The mark is used up by the unload; an actor that stays loaded keeps it and can be tested
    // again in later frames.
    EXPECT_EQ(Has<opt::UnloadOffSightComp>(actor), !c.unloaded);
  }
}

TEST_F(OffSight, OnlyDroppedCarsNotKeptLoadedLeavingAnOffSightTriggerAreUnloaded) {
  Start<opt::OffSightSystem>();
  // Everything stands on the same spot in view, so only the components and the exit events can
  // decide who is unloaded.
  const int trigger = Linked({0, 0, 20});
  Add<opt::OffSightTriggerComp>(trigger);
  const int otherTrigger = Linked({0, 0, 20});
  const int dropped = Linked({0, 0, 20});
  const int kept = Linked({0, 0, 20});
  const int driven = Linked({0, 0, 20});
  const int elsewhere = Linked({0, 0, 20});
  for (int car : {dropped, kept, elsewhere}) Add<core::ecs::car::DroppedCarComp>(car);
  Add<core::ecs::spawn::KeepLoadedComp>(kept);
  for (int car : {dropped, kept, driven}) Exit(trigger, car);
  Exit(otherTrigger, elsewhere);
  Frame();
  EXPECT_TRUE(Has<opt::UnloadComp>(dropped));
  EXPECT_FALSE(Has<opt::UnloadComp>(kept)) << "kept loaded";
  EXPECT_FALSE(Has<opt::UnloadComp>(driven)) << "not dropped";
  EXPECT_FALSE(Has<opt::UnloadComp>(elsewhere)) << "not an off-sight trigger";
  // A second exit of a car already asked for changes nothing; a released sender is dropped.
  Exit(trigger, dropped);
  Get<GameObjectComp>(trigger).MonoEntity->SetAlive(false);
  // This car is dropped and not kept loaded, so an exit from a live off-sight trigger would unload
  // it; only the released sender prevents that.
  Exit(trigger, elsewhere);
  Frame();
  EXPECT_TRUE(Has<opt::UnloadComp>(dropped));
  EXPECT_FALSE(Has<opt::UnloadComp>(elsewhere));
}

// ---- the distance switch ----

TEST_F(OptimisationFixture, ObjectsAtOrBeyondOptimizeDistanceFromTheLastPlayerAreSwitchedOff) {
  config_.OptimizeDistance = 50.0f;
  Start<opt::DisableByDistanceSystem>();
  struct Case {
    glm::vec3 position;
    bool active;
  };
  const Case cases[] = {{{49.9f, 0, 0}, true},
                        {{50, 0, 0}, false},
                        {{30, 40, 0}, false},  // 3D distance, exactly 50
                        {{0, 0, -80}, false},
                        {{0, 10, 10}, true}};
  std::vector<int> objects;
  for (const Case& c : cases) {
    objects.push_back(NewObjectEntity(c.position));
    Add<opt::DisableByDistanceComp>(objects.back());
  }
  Frame();
  EXPECT_EQ(System<opt::DisableByDistanceSystem>().SwitchedOff, 0) << "no player, no change";
  const int far = NewObjectEntity({500, 0, 0});
  Add<core::ecs::player::PlayerComp>(far);
  // Two entities are players now, and the one added last is the reference. Measured from the
  // first, at x = 500, even the object at 49.9 would be about 450 away and switched off.
  const int monster = NewObjectEntity({0, 0, 0});
  Add<core::ecs::player::PlayerComp>(monster);
  Frame();
  for (size_t i = 0; i < objects.size(); ++i) {
    EXPECT_EQ(Get<GameObjectComp>(objects[i]).GameObject->ActiveSelf(), cases[i].active) << i;
  }
  EXPECT_EQ(System<opt::DisableByDistanceSystem>().SwitchedOff, 3);
  // From here the fourth object is 20 away and comes back on, while the first, about 78 away, and
  // the last, about 71 away, go off.
  TransformOf(monster).SetPosition({0, 0, -60});
  Frame();
  EXPECT_TRUE(Get<GameObjectComp>(objects[3]).GameObject->ActiveSelf()) << "near again";
  // The counter adds up switches and does not tell how many objects are off: 3 earlier plus 2 now
  // make 5, although only 4 are off at this moment.
  EXPECT_EQ(System<opt::DisableByDistanceSystem>().SwitchedOff, 5);
}

// ---- visibility ----

class Visibility : public OptimisationFixture {
 protected:
  // A destructible with a collider on a child; with `body`, a rigid body of its own.
  int Destructible(bool body, bool interactable) {
    const int entity = NewObjectEntity({0, 0, 20}, "Destructible");
    auto& go = *Get<GameObjectComp>(entity).GameObject;
    if (body) go.AddComponent<engine::physics::Rigidbody>()->SetUseGravity(false);
    auto child = engine::scene::GameObject::Create(scene_, "Part");
    child->GetTransform().SetParent(&go.GetTransform(), false);
    child->AddComponent<engine::physics::BoxCollider>();
    Add<core::ecs::destruction::DestructibleComp>(entity).PlayerInteractable = interactable;
    return entity;
  }
  engine::scene::GameObject& ObjectOf(int entity) {
    return *Get<GameObjectComp>(entity).GameObject;
  }
  bool ColliderOn(int entity) {
    return ObjectOf(entity).GetComponentInChildren<engine::physics::BoxCollider>()->Enabled();
  }
  // Lets an event exist for exactly one frame. It is deleted afterwards so that the same type can
  // be added to the entity again.
  template <class Event>
  void Send(int entity) {
    Add<Event>(entity);
    Frame();
    ecs_.GetPool<Event>().Del(entity);
  }
};

TEST_F(Visibility, UnseenDestructiblesFreezeAndSeenOnesWake) {
  using Visible = core::ecs::physics::events::BecameVisibleEvent;
  using Invisible = core::ecs::physics::events::BecameInvisibleEvent;
  Start<opt::VisibilitySystem>();
  for (bool interactable : {true, false}) {
    SCOPED_TRACE(interactable);
    const int entity = Destructible(true, interactable);
    auto body = ObjectOf(entity).GetComponent<engine::physics::Rigidbody>();
    // The entity has no VisibleComp yet, so this shows that freezing does not depend on having
    // been seen before.
    Send<Invisible>(entity);
    EXPECT_FALSE(Has<opt::VisibleComp>(entity));
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(ColliderOn(entity));
    Send<Visible>(entity);
    EXPECT_TRUE(Has<opt::VisibleComp>(entity));
    EXPECT_TRUE(ColliderOn(entity));
    // Coming into view turns the collider on in both cases, but only an interactable body is
    // released to move, with its rotation still locked. The other stays kinematic and fully
    // frozen.
    EXPECT_EQ(body->IsKinematic(), !interactable);
    EXPECT_EQ(body->Constraints(), interactable ? RigidbodyConstraints::FreezeRotation
                                                : RigidbodyConstraints::FreezeAll);
    // Now there is a VisibleComp to lose, which the first invisible event could not test.
    Send<Invisible>(entity);
    EXPECT_FALSE(Has<opt::VisibleComp>(entity));
  }
}

TEST_F(Visibility, ADestructibleWithoutItsOwnBodyIgnoresVisibility) {
  using Invisible = core::ecs::physics::events::BecameInvisibleEvent;
  Start<opt::VisibilitySystem>();
  const int entity = Destructible(false, true);
  // The same event turned the collider off in the test above; the missing rigid body is what makes
  // the difference here.
  Send<Invisible>(entity);
  EXPECT_TRUE(ColliderOn(entity));
}

}  // namespace
}  // namespace tarnwell::testing
