/*
 * Runs simulated physics contacts through the checker components and asserts on the ECS events
 * they leave behind. A test builds objects with Body, gives the sender a checker that knows its
 * entity, advances time with Step or Frame, and collects what was recorded with Take, which also
 * empties that event's pool. Events reach the ECS through the static EcsPhysicsEvents::EcsWorld,
 * so the fixture sets it before a test body runs and clears it afterwards. Later tests skip the
 * simulation and call the Register functions, a checker or a system directly.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "core/mono_links/collider_mono_entity.h"
#include "core/mono_links/mono_entity.h"
#include "core/physics/collider_activations_system.h"
#include "core/physics/ecs_physics_events.h"
#include "core/physics/ecs_physics_extensions.h"
#include "core/physics/physics_checkers.h"
#include "core/physics/physics_components.h"
#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "tests/core/mono_links/game_world_fixture.h"

namespace tarnwell::core::ecs::physics {
namespace {

using engine::physics::BoxCollider;
using engine::physics::Rigidbody;
using engine::physics::SphereCollider;
using engine::scene::GameObject;
using engine::scene::Ref;
using mono_links::ColliderMonoEntity;
using mono_links::MonoEntity;
using namespace events;
using namespace checkers;

class PhysicsBridgeTest : public testing::GameWorldTest {
 protected:
  // EcsWorld is a static raw pointer with no ownership. It has to be set before the first step,
  // because with a null world the Register functions record nothing.
  PhysicsBridgeTest() {
    engine::physics::PhysicsSystem::For(scene);
    EcsPhysicsEvents::EcsWorld = ecs.get();
  }
  // The static outlives the fixture while the world it points to belongs to this test, so leaving
  // it set would hand the next test a dangling pointer.
  ~PhysicsBridgeTest() override { EcsPhysicsEvents::EcsWorld = nullptr; }

  // An object bound to a new entity whose collider names it.
  template <class ColliderT = BoxCollider>
  Ref<MonoEntity> Body(const char* name, const glm::vec3& at, bool named = true) {
    // The MonoEntity is made in either case. The named flag decides only whether the collider gets
    // a ColliderMonoEntity, which is how the other side of a contact finds the entity.
    auto go = GameObject::Create(scene, name);
    go->GetTransform().SetPosition(at);
    go->AddComponent<ColliderT>();
    auto entity = go->AddComponent<MonoEntity>();
    entity->Make(*ecs, ecs->NewEntity());
    if (named) go->AddComponent<ColliderMonoEntity>()->MonoEntity = entity;
    return entity;
  }
  // With a unit box, a scale of 1 in y around a centre at -0.5 puts the top face at y = 0, so
  // heights in the tests are measured from the floor.
  Ref<MonoEntity> Ground() {
    auto ground = Body("Ground", {0, -0.5f, 0});
    ground->GetTransform().SetLocalScale({20, 1, 20});
    return ground;
  }
  template <class Event>
  std::vector<Event> Take() {
    // Events are copied out before DelAll empties the pool, so the result stays usable and the
    // next Take returns just what was recorded since. Calling it for the side effect alone is a
    // way to discard events.
    std::vector<Event> out;
    auto& pool = ecs->GetPool<Event>();
    std::vector<int> all;
    ecs->GetAllEntities(all);
    for (int e : all) {
      if (pool.Has(e)) out.push_back(pool.Get(e));
    }
    pool.DelAll();
    return out;
  }
  // One physics step per frame, which lets a test count events per step.
  void Step() { Frame(0.02f); }
};

TEST_F(PhysicsBridgeTest, FallingBoxGivesCollisionEnterStayAndExitEvents) {
  auto ground = Ground();
  auto box = Body("Box", {0, 1.0f, 0});
  auto& object = box->GetGameObject();
  object.AddComponent<Rigidbody>();
  object.AddComponent<OnCollisionEnterChecker>()->_monoEntity = box;
  object.AddComponent<OnCollisionStayChecker>()->_monoEntity = box;
  object.AddComponent<OnCollisionExitChecker>()->monoEntity = box;

  std::vector<OnCollisionEnterEvent> enters;
  // The box's underside starts 0.5 above the floor. At ordinary gravity that fall takes about 0.32
  // s, or 16 steps, so 100 is a bound that ends the loop if no contact is ever reported.
  for (int i = 0; i < 100 && enters.empty(); ++i) {
    Step();
    enters = Take<OnCollisionEnterEvent>();
    // Stay events are thrown away during the fall and on the landing step, so the count below
    // starts from zero.
    Take<OnCollisionStayEvent>();
  }
  // Fatal on purpose: the next line indexes the first element.
  ASSERT_EQ(enters.size(), 1u);
  const OnCollisionEnterEvent& enter = enters[0];
  EXPECT_EQ(enter.SenderMonoEntity, box);
  EXPECT_EQ(enter.ColliderMonoEntity, ground);
  EXPECT_TRUE(EcsPhysicsExtensions::IsValid(enter));
  ASSERT_GT(enter.Collision.ContactCount(), 0);
  EXPECT_EQ(enter.Collision.collider->GetGameObject().Name(), "Ground");
  // The impulse is summed because a single contact point may carry none; the landing as a whole
  // must carry some.
  float impulse = 0.0f;
  for (const auto& contact : enter.Collision.contacts) impulse += contact.impulse;
  EXPECT_GT(impulse, 0.0f);
  EXPECT_GT(enter.Collision.contacts[0].normal.y, 0.9f) << "from the ground up to the box";

  int stays = 0;
  for (int i = 0; i < 5; ++i) {
    Step();
    stays += static_cast<int>(Take<OnCollisionStayEvent>().size());
  }
  EXPECT_EQ(stays, 5) << "one per pair and step while resting (before the body sleeps)";
  // 0.05 s holds two steps of 0.02 s with 0.01 s left over. Both steps' events stay in the pool
  // until Take, so it returns two.
  Frame(0.05f);  // two physics steps in one frame
  EXPECT_EQ(Take<OnCollisionStayEvent>().size(), 2u);
  EXPECT_TRUE(Take<OnCollisionExitEvent>().empty());

  object.GetTransform().SetPosition({0, 5, 0});  // lifted away
  Step();
  const auto exits = Take<OnCollisionExitEvent>();
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].ColliderMonoEntity, ground);
  // The bodies have parted by the time an exit is recorded, so its collision names the other
  // collider but has no contact points.
  EXPECT_EQ(exits[0].Collision.ContactCount(), 0);
}

TEST_F(PhysicsBridgeTest, TriggerGivesEnterStayAndExitEvents) {
  auto zone = Body("Zone", {0, 0, 0});
  auto& zoneObject = zone->GetGameObject();
  zoneObject.GetComponent<BoxCollider>()->SetTrigger(true);
  // The zone now spans -1 to 1 on each axis, so x = 5 is well outside and x = 0.5 is inside.
  zoneObject.GetTransform().SetLocalScale({2, 2, 2});
  zoneObject.AddComponent<OnTriggerEnterChecker>()->monoEntity = zone;
  zoneObject.AddComponent<OnTriggerStayChecker>()->monoEntity = zone;
  zoneObject.AddComponent<OnTriggerExitChecker>()->monoEntity = zone;
  auto visitor = Body<SphereCollider>("Visitor", {5, 0, 0});
  // Kinematic keeps gravity from moving the visitor, so it changes place only through SetPosition.
  visitor->GetGameObject().AddComponent<Rigidbody>()->SetKinematic(true);
  Step();
  EXPECT_TRUE(Take<OnTriggerEnterEvent>().empty());

  visitor->GetTransform().SetPosition({0.5f, 0, 0});
  Step();
  const auto enters = Take<OnTriggerEnterEvent>();
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0].SenderMonoEntity, zone);
  EXPECT_EQ(enters[0].ColliderMonoEntity, visitor);
  EXPECT_EQ(enters[0].SenderGameObject.Get(), &zoneObject);
  EXPECT_EQ(enters[0].Collider.Get(),
            visitor->GetGameObject().GetComponent<SphereCollider>().Get());
  // Drops any stay event from the entering step, so the next check counts exactly one step.
  Take<OnTriggerStayEvent>();
  Step();
  EXPECT_EQ(Take<OnTriggerStayEvent>().size(), 1u);

  visitor->GetTransform().SetPosition({5, 0, 0});
  Step();
  const auto exits = Take<OnTriggerExitEvent>();
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].ColliderMonoEntity, visitor);
}

TEST_F(PhysicsBridgeTest, TriggerCrossedWithinOneFrameGivesEnterAndExitInThatFrame) {
  auto zone = Body("Zone", {0, 0, 0});
  zone->GetGameObject().GetComponent<BoxCollider>()->SetTrigger(true);
  zone->GetGameObject().AddComponent<OnTriggerEnterChecker>()->monoEntity = zone;
  zone->GetGameObject().AddComponent<OnTriggerExitChecker>()->monoEntity = zone;
  auto bullet = Body<SphereCollider>("Bullet", {-1.2f, 0, 0});
  bullet->GetGameObject().GetComponent<SphereCollider>()->SetRadius(0.25f);
  auto body = bullet->GetGameObject().AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  // 30 units per second is 0.6 per step, so x goes -0.6, 0, 0.6, 1.2, 1.8. Box half-width plus
  // radius is 0.5 + 0.25 = 0.75, which makes the first step an entry and the fourth an exit.
  body->SetVelocity({30, 0, 0});
  Frame(0.1f);  // five physics steps: in at -0.6, through, out past 0.75
  EXPECT_EQ(Take<OnTriggerEnterEvent>().size(), 1u);
  EXPECT_EQ(Take<OnTriggerExitEvent>().size(), 1u);
}

TEST_F(PhysicsBridgeTest, NothingIsRecordedWithoutAColliderEntityOrOutsideALevel) {
  auto ground = Ground();
  ground->GetGameObject().AddComponent<OnCollisionEnterChecker>()->_monoEntity = ground;
  // The last argument leaves out the ColliderMonoEntity: this box has an entity and can listen,
  // but others touching it cannot learn which entity it is.
  auto unnamed = Body("Unnamed", {0, 0.6f, 0}, false);
  unnamed->GetGameObject().AddComponent<Rigidbody>();
  unnamed->GetGameObject().AddComponent<OnCollisionEnterChecker>()->_monoEntity = unnamed;
  std::vector<OnCollisionEnterEvent> enters;
  for (int i = 0; i < 20; ++i) {
    Step();
    for (auto& e : Take<OnCollisionEnterEvent>()) enters.push_back(e);
  }
  // The box hears the ground, which names its entity; the ground hears a box that names none.
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0].SenderMonoEntity, unnamed);
  EXPECT_EQ(enters[0].ColliderMonoEntity, ground);

  // A null world is the state outside a level; registering must then return without creating an
  // entity.
  EcsPhysicsEvents::EcsWorld = nullptr;
  const int before = ecs->GetEntitiesCount();
  EcsPhysicsEvents::RegisterTriggerEnterEvent(unnamed, unnamed, {}, {});
  EcsPhysicsEvents::RegisterBecameVisibleEvent(unnamed);
  EXPECT_EQ(ecs->GetEntitiesCount(), before);
}

TEST_F(PhysicsBridgeTest, EventWithAReleasedEntityComponentIsNotValid) {
  auto a = Body("A", {0, 0, 0});
  auto b = Body("B", {3, 0, 0});
  EcsPhysicsEvents::RegisterTriggerStayEvent(a, b, {}, {});
  const auto stays = Take<OnTriggerStayEvent>();
  ASSERT_EQ(stays.size(), 1u);
  EXPECT_TRUE(EcsPhysicsExtensions::IsValid(stays[0]));
  // The event copy was taken earlier and is not changed here. IsValid looks at the referenced
  // components when it is called, so the same copy goes from valid to invalid.
  b->Destroyed();
  EXPECT_FALSE(EcsPhysicsExtensions::IsValid(stays[0]));
  OnCollisionEnterEvent empty;
  EXPECT_FALSE(EcsPhysicsExtensions::IsValid(empty));
}

TEST_F(PhysicsBridgeTest, VisibilityTagsTheSendersEntityOnce) {
  auto seen = Body("Seen", {0, 0, 0});
  auto checker = seen->GetGameObject().AddComponent<VisibleChecker>();
  checker->monoEntity = seen;
  const int entity = seen->Entity();
  checker->OnBecameVisible();
  // The tag sits on the sender's own entity, so a repeated call finds it present and the count
  // stays 1.
  checker->OnBecameVisible();
  EXPECT_EQ(ecs->GetPool<BecameVisibleEvent>().GetCount(), 1);
  EXPECT_TRUE(ecs->GetPool<CameraVisibilityComp>().Get(entity).Visible);
  // Turning invisible does not remove the earlier visible tag. Both events can share an entity,
  // and CameraVisibilityComp.Visible tells which state is current.
  checker->OnBecameInvisible();
  EXPECT_TRUE(ecs->GetPool<BecameVisibleEvent>().Has(entity));
  EXPECT_TRUE(ecs->GetPool<BecameInvisibleEvent>().Has(entity));
  EXPECT_FALSE(ecs->GetPool<CameraVisibilityComp>().Get(entity).Visible);

  ecs->GetPool<BecameVisibleEvent>().DelAll();
  seen->Destroyed();
  checker->OnBecameVisible();
  EXPECT_EQ(ecs->GetPool<BecameVisibleEvent>().GetCount(), 0) << "not alive: nothing";
}

// The activation system is a template over the second collider component, so the test supplies its
// own type with a Collider field.
struct PenetrationColliderComp {
  Ref<engine::physics::Collider> Collider;
};
using ColliderActivationsSystem = ColliderActivationsSystemOf<PenetrationColliderComp>;

TEST_F(PhysicsBridgeTest, ColliderActivationsServeAndDropRequests) {
  engine::ecs::EcsSystems systems(*ecs);
  systems.Add<ColliderActivationsSystem>();
  systems.Inject();
  systems.Init();
  auto piece = Body("Piece", {0, 0, 0});
  auto penetration = Body("Penetration", {0, 5, 0});
  auto pieceCollider = piece->GetGameObject().GetComponent<BoxCollider>();
  auto penetrationCollider = penetration->GetGameObject().GetComponent<BoxCollider>();
  // Three cases share the run: an entity with both colliders, one with just the penetration
  // collider, and one with a request but no collider.
  const int both = piece->Entity();
  ecs->GetPool<components::ColliderComp>().Add(both).Collider = pieceCollider;
  ecs->GetPool<PenetrationColliderComp>().Add(both).Collider = penetrationCollider;
  ecs->GetPool<ActivateColliderComp>().Add(both).Disable = true;
  const int onlyPenetration = penetration->Entity();
  ecs->GetPool<PenetrationColliderComp>().Add(onlyPenetration).Collider = penetrationCollider;
  const int neither = ecs->NewEntity();
  ecs->GetPool<ActivateColliderComp>().Add(neither).Disable = true;
  systems.Run();
  EXPECT_FALSE(pieceCollider->Enabled());
  EXPECT_TRUE(penetrationCollider->Enabled()) << "the main collider's request is consumed";
  EXPECT_EQ(ecs->GetPool<ActivateColliderComp>().GetCount(), 0);
  // The request was this entity's sole component, so dropping it also ends the entity.
  EXPECT_FALSE(ecs->IsEntityAlive(neither));

  // The first run consumed its requests, so new ones can be added. This time the penetration
  // collider is served because its entity has no main collider.
  ecs->GetPool<ActivateColliderComp>().Add(onlyPenetration).Disable = true;
  ecs->GetPool<ActivateColliderComp>().Add(both).Disable = false;
  systems.Run();
  EXPECT_FALSE(penetrationCollider->Enabled());
  EXPECT_TRUE(pieceCollider->Enabled());
}

TEST_F(PhysicsBridgeTest, DelHerePhysicsCleansFiveEventKinds) {
  engine::ecs::EcsSystems systems(*ecs);
  EcsPhysicsExtensions::DelHerePhysics(systems);
  EXPECT_EQ(systems.GetAllSystems().size(), 5u);
  systems.Init();
  auto a = Body("A", {0, 0, 0});
  EcsPhysicsEvents::RegisterTriggerEnterEvent(a, a, {}, {});
  EcsPhysicsEvents::RegisterCollisionStayEvent(a, a, {}, {});
  // Collision exit is registered as the control: the clean-up must remove the two kinds above and
  // leave this one.
  EcsPhysicsEvents::RegisterCollisionExitEvent(a, a, {}, {});
  systems.Run();
  EXPECT_EQ(ecs->GetPool<OnTriggerEnterEvent>().GetCount(), 0);
  EXPECT_EQ(ecs->GetPool<OnCollisionStayEvent>().GetCount(), 0);
  EXPECT_EQ(ecs->GetPool<OnCollisionExitEvent>().GetCount(), 1) << "not among them";
}

}  // namespace
}  // namespace tarnwell::core::ecs::physics
