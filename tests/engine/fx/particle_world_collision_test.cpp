#include <gtest/gtest.h>

#include <vector>

#include "engine/fx/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::fx {
namespace {

// Hears which objects the particles hit, and asks for their records there and then.
class HitLog final : public scene::Behaviour, public ParticleCollisionListener {
 public:
  void OnParticleCollision(scene::GameObject& other) override {
    hits.push_back(&other);
    GetComponent<ParticleSystem>()->GetCollisionEvents(other, events);
  }
  std::vector<scene::GameObject*> hits;
  std::vector<ParticleCollisionEvent> events;
};

struct WorldCollision : ::testing::Test {
  scene::World world;
  scene::Ref<scene::GameObject> floor;
  scene::Ref<ParticleSystem> ps;
  scene::Ref<HitLog> log;

  void SetUp() override {
    world.Scenes().CreateScene("Level");
    floor = scene::GameObject::Create(world, "Floor");
    floor->AddComponent<physics::BoxCollider>()->SetSize({20, 1, 20});  // top at y 0.5
    physics::PhysicsSystem::For(world).SyncTransforms();
    auto go = scene::GameObject::Create(world, "Sparks");
    ps = go->AddComponent<ParticleSystem>();
    ps->Main().StartLifetime = 10;
    ps->Main().StartSpeed = MinMaxFloat(0.0f, 0.0f);
    ps->Main().GravityModifier = 0;
    ps->Collision() = CollisionModule{true, 0, 0.5f, 0, true, 0xFFFFFFFFu, true};
    log = go->AddComponent<HitLog>();
  }
  void Drop(const glm::vec3& at, const glm::vec3& velocity) {
    ps->Emit(1);
    std::vector<Particle> all(ps->Particles());
    all.back().Position = at;
    all.back().Velocity = velocity;
    ps->SetParticles(all, static_cast<int>(all.size()));
  }
};

TEST_F(WorldCollision, EachMovingParticleThatCrossesACollidersSurfaceIsRecordedWhereItHit) {
  Drop({-2, 1, 0}, {0, -10, 0});  // crosses the top in this step
  Drop({2, 1, 0}, {0, -10, 0});
  Drop({5, 3, 0}, {0, -10, 0});  // still above after the step
  Drop({8, 1, 0}, {0, 0, 0});    // not moving
  ps->Simulate(0.1f);
  ASSERT_EQ(log->hits.size(), 1u);  // one report for the object, however many particles hit it
  EXPECT_EQ(log->hits[0], floor.Get());
  ASSERT_EQ(log->events.size(), 2u);
  for (const auto& e : log->events) {
    EXPECT_NEAR(e.intersection.y, 0.5f, 1e-3f);
    EXPECT_NEAR(e.normal.y, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(e.velocity.y, -10.0f);
  }
  EXPECT_NEAR(log->events[0].intersection.x, -2.0f, 1e-3f);
  // Bounced up at half the speed, resting on the surface.
  EXPECT_NEAR(ps->Particles()[0].Velocity.y, 5.0f, 1e-3f);
  EXPECT_GT(ps->Particles()[0].Position.y, 0.5f);
  // The records are the last step's.
  ps->Simulate(0.01f);
  std::vector<ParticleCollisionEvent> none;
  EXPECT_EQ(ps->GetCollisionEvents(*floor, none), 0);
}

TEST_F(WorldCollision, LayersOutsideTheMaskAreNotHit) {
  floor->SetLayer(4);
  ps->Collision().CollidesWith = ~(1u << 4);
  physics::PhysicsSystem::For(world).SyncTransforms();
  Drop({0, 1, 0}, {0, -10, 0});
  ps->Simulate(0.1f);
  EXPECT_TRUE(log->hits.empty());
  EXPECT_LT(ps->Particles()[0].Position.y, 0.5f);
}

}  // namespace
}  // namespace engine::fx
