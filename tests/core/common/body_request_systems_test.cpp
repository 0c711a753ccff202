/*
 * Runs one-shot body requests against a real scene: a component added to an entity asks for a
 * force, an impact or the removal of mesh colliders, and the system that serves it takes it off.
 * Bind ties a scene object to an entity, the systems run on demand, and a later Frame lets physics
 * and object destruction take effect before results are read.
 */
#include "core/common/body_request_systems.h"

#include <gtest/gtest.h>

#include "engine/ecs/ecs_systems.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "tests/core/mono_links/game_world_fixture.h"

namespace tarnwell::core::ecs::common {
namespace {

using engine::physics::ForceMode;
using engine::physics::Rigidbody;
using engine::scene::GameObject;
using engine::scene::Ref;

class BodyRequestTest : public testing::GameWorldTest {
 protected:
  // The base fixture supplies scene and ecs, and systems is built from ecs before this body runs.
  // Inject comes before Init, and both before the first Run.
  BodyRequestTest() {
    engine::physics::PhysicsSystem::For(scene);
    systems.Add<AddForceSystem>().Add<ImpactSystem>().Add<RemoveMeshCollidersSystem>();
    systems.Inject();
    systems.Init();
  }
  int Bind(const Ref<GameObject>& object) {
    const int entity = ecs->NewEntity();
    ecs->GetPool<GameObjectComp>().Add(entity) = {
        object, Ref<engine::scene::Transform>(&object->GetTransform()), {}, false};
    return entity;
  }
  engine::ecs::EcsSystems systems{*ecs};
};

TEST_F(BodyRequestTest, ForceWaitsForABodyAndImpactGoesEitherWay) {
  auto object = GameObject::Create(scene, "Crate");
  object->AddComponent<engine::physics::BoxCollider>();
  const int entity = Bind(object);
  ecs->GetPool<AddForceComp>().Add(entity) = {{0, 0, 4}, ForceMode::VelocityChange};
  ecs->GetPool<ImpactComp>().Add(entity).Force = {1, 0, 0};
  // Both requests meet an object with a collider but no body: the force stays queued, the impact
  // is lost.
  systems.Run();
  EXPECT_TRUE(ecs->GetPool<AddForceComp>().Has(entity)) << "no body yet: tried again";
  EXPECT_FALSE(ecs->GetPool<ImpactComp>().Has(entity)) << "dropped without a body";

  auto body = object->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  systems.Run();
  EXPECT_FALSE(ecs->GetPool<AddForceComp>().Has(entity));
  // The run only hands the force over; velocity is read after a frame. VelocityChange with z = 4
  // gives a speed of 4, whatever the mass.
  Frame(0.02f);
  EXPECT_NEAR(body->Velocity().z, 4.0f, 1e-3f);
}

TEST_F(BodyRequestTest, MeshCollidersOfTheObjectAndItsActiveChildrenGo) {
  auto object = GameObject::Create(scene, "Wreck");
  auto own = object->AddComponent<engine::physics::MeshCollider>();
  auto box = object->AddComponent<engine::physics::BoxCollider>();
  auto activeChild = GameObject::Create(object->GetTransform(), "Part");
  auto childMesh = activeChild->AddComponent<engine::physics::MeshCollider>();
  auto inactiveChild = GameObject::Create(object->GetTransform(), "Hidden");
  auto hiddenMesh = inactiveChild->AddComponent<engine::physics::MeshCollider>();
  // Deactivated after its collider is added, so the search for active children must pass it by.
  inactiveChild->SetActive(false);
  const int entity = Bind(object);
  ecs->GetPool<cleanup::RemoveMeshCollidersComp>().Add(entity);
  systems.Run();
  Frame();
  EXPECT_FALSE(own);
  EXPECT_FALSE(childMesh);
  EXPECT_TRUE(hiddenMesh);
  EXPECT_TRUE(box);
  EXPECT_FALSE(ecs->GetPool<cleanup::RemoveMeshCollidersComp>().Has(entity));
}

}  // namespace
}  // namespace tarnwell::core::ecs::common
