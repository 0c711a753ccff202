/*
 * Checks both ends of an explosion: what ExplosionSystem does with an ExplosionComp, and which
 * scene components create one. The system looks up the colliders within the radius, follows each
 * to its entity, and deals damage, knocks humans over or asks for destruction before it removes
 * the request. The producers, a delayed object and a particle collision handler, find the ECS
 * world through the service locator, so their fixture registers it. Moved or new colliders have to
 * be synchronised with the physics world before they can be found.
 */
#include "gameplay/combat/explosion_system.h"

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "core/mono_links/collider_mono_entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/ragdoll_components.h"
#include "voxels/destruction/destruction_components.h"

namespace {

using namespace tarnwell::core::ecs;
using explosion::ExplosionComp;
using health::HealthComp;

class ExplosionTest : public tarnwell::testing::CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    // Layers must have their names before Body looks one up by name.
    engine::physics::NameProjectLayers();
    config_.NpcRagDollTime = 5;
    config_.ExplosionDestructionRadiusMult = 1;
  }
  // A body on `layer` with `colliders` sphere colliders that name its entity.
  int Body(const glm::vec3& at, const char* layer, int colliders = 1) {
    const int entity = Linked(at, layer);
    auto& go = *Get<common::GameObjectComp>(entity).GameObject;
    go.SetLayer(engine::scene::LayerMask::NameToLayer(layer));
    // A kinematic body is not moved by forces or gravity, so it stays where the test put it.
    go.AddComponent<engine::physics::Rigidbody>()->SetKinematic(true);
    for (int i = 0; i < colliders; ++i) {
      // The colliders sit on child objects and lead back to the entity through ColliderMonoEntity,
      // so a body with several parts is found several times in one blast.
      auto child = engine::scene::GameObject::Create(go.GetTransform(), "Part");
      child->SetLayer(go.Layer());
      child->AddComponent<engine::physics::SphereCollider>()->SetRadius(0.5f);
      child->AddComponent<mono_links::ColliderMonoEntity>()->MonoEntity = Mono(entity);
    }
    return entity;
  }
  void Explode(const glm::vec3& at, float radius, float damage, float impulse = 300) {
    Add<ExplosionComp>(ecs_.NewEntity()) = {at, radius, impulse, 1000, damage};
  }
  void Step() {
    // The bodies were placed through their transforms. Without this step the overlap search would
    // still work with the old collider positions.
    engine::physics::PhysicsSystem::For(scene_).SyncTransforms();
    Frame();
  }
};

TEST_F(ExplosionTest, EveryQualifyingColliderCountsAndHumansAreKnockedOverOnce) {
  const int human = Body({2, 0, 0}, "NPC", 2);
  Add<common::HumanComp>(human);
  Add<HealthComp>(human) = {100, 100};
  const int far = Body({20, 0, 0}, "NPC");
  Add<HealthComp>(far) = {100, 100};
  Explode({0, 0, 0}, 4, 10);
  Start<explosion::ExplosionSystem>();
  Step();
  EXPECT_FLOAT_EQ(Get<HealthComp>(human).Health, 80);  // two colliders, two hits
  EXPECT_FLOAT_EQ(Get<HealthComp>(far).Health, 100);
  EXPECT_EQ(Get<damage::LastDamageComp>(human).Reason, damage::EDamageReasonType::Explosion);
  const auto& knock = Get<rag_doll::ActiveRagDollComp>(human);
  EXPECT_FLOAT_EQ(knock.Time, 5);
  EXPECT_FLOAT_EQ(knock.Impulse, 300);
  // The request is used up in its frame, so a blast cannot deal its damage twice.
  EXPECT_EQ(Count<ExplosionComp>(), 0);
  // A second blast resets the knock-over time only.
  Get<rag_doll::ActiveRagDollComp>(human).Time = 1;
  // The impulse of 900 differs from the first 300 so that an overwritten value would show. The
  // damage of 0 leaves the knock-over as the point of this blast.
  Explode({0, 0, 0}, 4, 0, 900);
  Step();
  EXPECT_FLOAT_EQ(Get<rag_doll::ActiveRagDollComp>(human).Time, 5);
  EXPECT_FLOAT_EQ(Get<rag_doll::ActiveRagDollComp>(human).Impulse, 300);
}

TEST_F(ExplosionTest, OneDestructionRequestPerEntityFromTheFirstBlast) {
  // Three colliders in two blasts could give six requests. The wall is 1 from the first centre and
  // 2 from the second, so both reach it, and the first one met is kept.
  const int wall = Body({1, 0, 0}, "Destructibles", 3);
  const int spared = Body({1, 0, 1}, "Destructibles");
  Add<explosion::IgnoreExplosionDestructionComp>(spared);
  Explode({0, 0, 0}, 5, 0);
  Explode({3, 0, 0}, 5, 0);
  Start<explosion::ExplosionSystem>();
  Step();
  ASSERT_TRUE(Has<destruction::ApplyDestructionComp>(wall));
  const auto& request = Get<destruction::ApplyDestructionComp>(wall);
  EXPECT_EQ(request.Point, glm::vec3(0, 0, 0));
  EXPECT_FLOAT_EQ(request.Radius, 5);
  EXPECT_FALSE(Has<destruction::ApplyDestructionComp>(spared));
  int destructor = -1;
  EXPECT_FALSE(request.DestructorEntity.Unpack(ecs_, destructor));  // the request is gone
}

}  // namespace

#include "core/services/service_locator.h"
#include "gameplay/combat/explosion_object.h"
#include "gameplay/combat/particle_collision_explosion_behaviour.h"

namespace {

using namespace tarnwell::core::ecs;

class ExplosionProducersTest : public tarnwell::testing::CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    // The pointer is built with an empty owner: it refers to the fixture's world without owning
    // it, so dropping the last copy does not delete ecs_.
    tarnwell::core::ServiceLocator::Reg(
        std::shared_ptr<engine::ecs::EcsWorld>(std::shared_ptr<void>(), &ecs_));
  }
  void TearDown() override {
    // The locator is emptied first, so it does not hand out the world while the base class takes
    // the scene down.
    tarnwell::core::ServiceLocator::Clear();
    CombatFixture::TearDown();
  }
  // Advances scene components only. No ExplosionSystem is started here, so the requests stay in
  // the world and can be counted.
  void Tick(double seconds = 0.25) { scene_.Tick(seconds); }
};

TEST_F(ExplosionProducersTest, AnExplosionObjectGoesOffAfterItsDelayUnlessDestroyedFirst) {
  auto go = engine::scene::GameObject::Create(scene_, "Tank");
  go->GetTransform().SetPosition({4, 0, 1});
  auto tank = go->AddComponent<explosion::ExplosionObject>();
  tank->_delay = 0.6f;
  tank->_radius = 3;
  auto doomed = engine::scene::GameObject::Create(scene_, "Doomed")
                    ->AddComponent<explosion::ExplosionObject>();
  doomed->_delay = 0.6f;
  Tick();
  // The object goes after 0.25 s of its 0.6 s delay, so it must not add a second explosion to the
  // count below.
  engine::scene::Object::Destroy(
      engine::scene::Ref<engine::scene::Object>(&doomed->GetGameObject()));
  Tick();
  // Two ticks make 0.5 s, short of the 0.6 s delay. The next two bring the total to 1 s, which is
  // past it.
  EXPECT_EQ(Count<explosion::ExplosionComp>(), 0);
  Tick();
  Tick();
  ASSERT_EQ(Count<explosion::ExplosionComp>(), 1);
  for (int e : ecs_.Filter<engine::ecs::Inc<explosion::ExplosionComp>>()) {
    EXPECT_EQ(Get<explosion::ExplosionComp>(e).Position, glm::vec3(4, 0, 1));
    EXPECT_FLOAT_EQ(Get<explosion::ExplosionComp>(e).DestructionsImpulse, 1000);
  }
}

TEST_F(ExplosionProducersTest, EveryParticleHitBecomesAnExplosionAtItsPoint) {
  engine::physics::NameProjectLayers();
  auto floor = engine::scene::GameObject::Create(scene_, "Floor");
  floor->AddComponent<engine::physics::BoxCollider>()->SetSize({20, 1, 20});
  // Registers the floor's collider so that the particles can hit it.
  engine::physics::PhysicsSystem::For(scene_).SyncTransforms();
  auto go = engine::scene::GameObject::Create(scene_, "Sparks");
  auto ps = go->AddComponent<engine::fx::ParticleSystem>();
  // The long lifetime and the lack of gravity leave the particles on a straight path at constant
  // speed up to the hit.
  ps->Main().StartLifetime = 10;
  ps->Main().GravityModifier = 0;
  ps->Collision() = engine::fx::CollisionModule{true, 0, 0, 0, true, 0xFFFFFFFFu, true};
  auto blast = go->AddComponent<explosion::ParticleCollisionExplosionBehaviour>();
  blast->_particles = ps;
  blast->_damage = 7;
  ps->Emit(3);
  std::vector<engine::fx::Particle> all(ps->Particles());
  // The particles start at x 0, 2 and 4, all above the floor. At 10 units a second they would fall
  // from 1 to 0 in the 0.1 s step, and they meet the floor's top at 0.5, half the box's height of
  // 1, on the way.
  for (std::size_t i = 0; i < all.size(); ++i) {
    all[i].Position = {static_cast<float>(i) * 2.0f, 1, 0};
    all[i].Velocity = {0, -10, 0};
  }
  // The loop above changed a copy, so the particles must be written back before the simulation.
  ps->SetParticles(all, 3);
  ps->Simulate(0.1f);
  ASSERT_EQ(Count<explosion::ExplosionComp>(), 3);
  for (int e : ecs_.Filter<engine::ecs::Inc<explosion::ExplosionComp>>()) {
    const auto& request = Get<explosion::ExplosionComp>(e);
    EXPECT_NEAR(request.Position.y, 0.5f, 1e-3f);
    // The test sets only the damage, so the radius, the impulse and the destruction impulse of 0
    // are the component's own defaults.
    EXPECT_FLOAT_EQ(request.Radius, 5);
    EXPECT_FLOAT_EQ(request.Impulse, 300);
    EXPECT_FLOAT_EQ(request.Damage, 7);
    EXPECT_FLOAT_EQ(request.DestructionsImpulse, 0);
  }
}

}  // namespace
