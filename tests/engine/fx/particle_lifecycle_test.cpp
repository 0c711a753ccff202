/*
 * Checks particle systems from the life of an effect down to single particles. The first fixture
 * drives a short effect through world ticks and counts how often its end is reported, over
 * activation, Play, Stop and child systems. Other tests emit directly and compare start places,
 * directions, speeds, sizes and colours with what the modules ask for, partly by statistics over
 * many particles. Random draws come from the world, so tests that compare runs or check averages
 * seed it first.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/fx/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::fx {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Sits on the same object as the particle system and receives its stop reports there, so stops
// counts the lives that ran to their end.
class StopCounter final : public scene::Component, public ParticleSystemStoppedListener {
 public:
  int stops = 0;
  void OnParticleSystemStopped() override { ++stops; }
};

class ParticleLifecycle : public ::testing::Test {
 protected:
  ParticleLifecycle() {
    world.Scenes().CreateScene("Level");
    go = scene::GameObject::Create(world, "fx");
    // Stays inactive until a test activates it, so the modules can be set before the first life
    // begins.
    go->SetActive(false);
    ps = go->AddComponent<ParticleSystem>();
    counter = go->AddComponent<StopCounter>();
    MainModule& m = ps->Main();
    m.Looping = false;
    m.Duration = 0.5f;
    m.StartLifetime = 1.0f;
    m.StartSpeed = 0.0f;
    // Asks for the report that StopCounter counts; with None the life ends without one.
    m.StopAction = ParticleSystemStopAction::Report;
  }
  void Frames(int n) {
    // Whole ticks of the world, so the time scale and the order of updates apply. 60 frames make
    // one second at the normal scale.
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }

  scene::World world;
  scene::Ref<scene::GameObject> go;
  scene::Ref<ParticleSystem> ps;
  scene::Ref<StopCounter> counter;
};

TEST_F(ParticleLifecycle, EveryActivationBurstsAfreshFromTimeZero) {
  ps->Emission().Bursts = {{0.0f, 30}, {0.25f, 5}};
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 30);
  // 16 frames in all, about 0.267 s, so the second burst has fired and adds 5 to the 30, none of
  // which has reached its lifetime of 1 s.
  Frames(15);  // past 0.25 s
  EXPECT_EQ(ps->ParticleCount(), 35);
  EXPECT_TRUE(ps->IsPlaying());

  // Deactivation drops the particles at once and sends no stop report, so a pooled effect does not
  // look as if it had finished.
  go->SetActive(false);  // back to a pool: silent, nothing kept
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  go->SetActive(true);
  EXPECT_FLOAT_EQ(ps->Time(), 0.0f);
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 30) << "no particle of the earlier life, the first burst again";
  // The second life lasts until the burst at 0.25 s has lived its 1 s, so about 1.25 s; two
  // seconds are enough for it to end and report.
  Frames(120);
  EXPECT_EQ(counter->stops, 1) << "only the second life ran out; the first was cut silently";
}

TEST_F(ParticleLifecycle, EachLifeReportsOnceWhenItsDurationPassedAndItsParticlesDied) {
  // Nothing emitted: the life ends with its duration.
  go->SetActive(true);
  // 29 frames are about 0.483 s, just short of the duration of 0.5; two more make about 0.517 s
  // and pass it.
  Frames(29);
  EXPECT_EQ(counter->stops, 0);
  Frames(2);
  EXPECT_EQ(counter->stops, 1);
  EXPECT_FALSE(ps->IsPlaying());
  // The report belongs to the end of a life and not to the state of being stopped, so idle frames
  // add none.
  Frames(60);
  EXPECT_EQ(counter->stops, 1);

  // Particles outlive the duration: the report waits for the last one.
  ps->Play();
  EXPECT_EQ(ps->Emit(3), 3);
  // About 0.667 s: the duration is over, so the system no longer plays, but its particles have a
  // third of a second left and keep it alive.
  Frames(40);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_EQ(counter->stops, 1);
  // 65 frames, about 1.083 s, so the particles have died and the waiting report is sent.
  Frames(25);
  EXPECT_EQ(counter->stops, 2);

  // Stop ends a looping life too; no report without the stop action.
  ps->Main().Looping = true;
  ps->Play();
  // 1.5 s is three times the duration; a looping life starts its cycle again and does not end by
  // itself.
  Frames(90);
  EXPECT_EQ(counter->stops, 2);
  ps->Stop();
  // Nothing was emitted, so no particle holds the report back and one frame after Stop is enough.
  Frames(1);
  EXPECT_EQ(counter->stops, 3);
  ps->Main().StopAction = ParticleSystemStopAction::None;
  ps->Main().Looping = false;
  ps->Play();
  Frames(60);
  EXPECT_EQ(counter->stops, 3);
}

TEST_F(ParticleLifecycle, PlayStopAndIsAliveReachChildSystems) {
  auto child = scene::GameObject::Create(world, "child");
  child->GetTransform().SetParent(&go->GetTransform(), false);
  auto childPs = child->AddComponent<ParticleSystem>();
  childPs->Main().PlayOnAwake = false;
  childPs->Main().Looping = true;
  childPs->Emission().RateOverTime = 60.0f;
  ps->Main().PlayOnAwake = false;
  go->SetActive(true);
  Frames(1);
  EXPECT_FALSE(childPs->IsPlaying());

  // With false the call is limited to this system; the plain calls to Play, Stop, Clear and
  // IsAlive include the systems below it.
  ps->Play(false);
  EXPECT_FALSE(childPs->IsPlaying());
  ps->Play();
  EXPECT_TRUE(childPs->IsPlaying());
  Frames(30);
  // 30 frames are half a second, and 60 per second then gives 30 particles. One is allowed either
  // way for rounding at the frame borders.
  EXPECT_NEAR(childPs->ParticleCount(), 30, 1);
  ps->Stop();
  EXPECT_FALSE(childPs->IsPlaying());
  Frames(1);
  EXPECT_TRUE(ps->IsAlive()) << "the child's particles still live";
  // Asked for itself alone the parent is dead, as it has no particles of its own; the child's are
  // what keep the first answer true.
  EXPECT_FALSE(ps->IsAlive(false));
  ps->Clear();
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleLifecycle, RateEmitsByScaledTime) {
  ps->Main().Looping = true;
  ps->Emission().RateOverTime = 10.0f;
  world.GetTime().SetTimeScale(0.5f);
  go->SetActive(true);
  Frames(120);  // 2 s of real time, 1 s of game time
  // Emission follows game time: 120 frames at half scale are 1 s, so a rate of 10 gives 10
  // particles and not 20.
  EXPECT_NEAR(ps->ParticleCount(), 10, 1);
}

TEST_F(ParticleLifecycle, ParticlesLandOnThePlaneBounceAndLoseLifetime) {
  CollisionModule& plane = ps->Collision();
  plane.Enabled = true;
  plane.Height = 0.0f;
  plane.Bounce = 0.5f;
  // A share of the start lifetime taken at each hit: 0.25 of 4 s costs one second.
  plane.LifetimeLoss = 0.25f;
  ps->Main().GravityModifier = 1.0f;
  ps->Main().StartLifetime = 4.0f;
  ps->Main().StartSize = glm::vec3(0.4f);
  go->GetTransform().SetPosition({0, 1, 0});
  go->SetActive(true);
  ps->Emit(1);
  float lowest = 1.0f, highestAfterBounce = 0.0f, speedAtHit = 0.0f;
  bool hit = false;
  for (int i = 0; i < 60 && ps->ParticleCount() > 0; ++i) {
    const float before = ps->Particles()[0].Velocity.y;
    // Steps the system by hand in place of ticking the world, so the velocity just before the hit
    // can be read around a single step.
    ps->Simulate(static_cast<float>(kFrame));
    const Particle& p = ps->Particles()[0];
    lowest = std::min(lowest, p.Position.y);
    // The particle starts at rest and gravity only pulls it down, so the first upward velocity
    // marks the bounce.
    if (!hit && p.Velocity.y > 0.0f) {
      hit = true;
      speedAtHit = before;
      // After i + 1 steps that much time has passed, and the single hit has taken one second more.
      EXPECT_NEAR(p.RemainingLifetime, 4.0f - (i + 1) * kFrame - 1.0f, 1e-4f);
    } else if (hit) {
      highestAfterBounce = std::max(highestAfterBounce, p.Position.y);
    }
  }
  ASSERT_TRUE(hit);
  EXPECT_GE(lowest, 0.2f - 1e-5f) << "rests on the plane by its half height";
  // Half the speed back: a quarter of the height.
  const float fall = 1.0f - 0.2f;
  // The fall is 1 - 0.2 = 0.8, as the centre stops half a size above the plane. Height goes with
  // the square of speed, so half the speed gives 0.2, with some slack for the frame steps.
  EXPECT_NEAR(highestAfterBounce - 0.2f, fall / 4.0f, 0.06f);
  EXPECT_LT(speedAtHit, -3.5f);
}

struct ShapeCase {
  ParticleShapeType type;
  // In degrees, converted before the cosine is taken; the checks use it for the cone alone.
  float angle;
};

class ParticleShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ParticleShapes, StartPlacesAndDirectionsStayInTheShapeAndRepeatWithTheSeed) {
  auto run = [](ShapeCase c, std::vector<Particle>& out) {
    scene::World world;
    // Each run builds its own world and seeds it alike, so both must give equal particles in equal
    // order.
    world.GetRandom().InitState(7);
    auto go = scene::GameObject::Create(world, "fx");
    go->GetTransform().SetPosition({10, 0, 0});
    auto ps = go->AddComponent<ParticleSystem>();
    ps->Shape() = ShapeModule{true, c.type, 2.0f, c.angle};
    ps->Main().StartSpeed = MinMaxFloat(1.0f, 3.0f);
    ps->Emit(500);
    out = ps->Particles();
  };
  std::vector<Particle> a, b;
  run(GetParam(), a);
  run(GetParam(), b);
  EXPECT_EQ(a, b);
  bool below = false;
  for (const Particle& p : a) {
    // The object stands at x = 10 and the particles are in world space, so its position is taken
    // off before measuring against the radius of 2.
    const glm::vec3 offset = p.Position - glm::vec3(10, 0, 0);
    const float speed = glm::length(p.Velocity);
    ASSERT_LE(glm::length(offset), 2.0f + 1e-4f);
    ASSERT_GE(speed, 1.0f - 1e-4f);
    ASSERT_LE(speed, 3.0f + 1e-4f);
    // The speed was just asserted to be about 1 or more, so the division cannot be by zero.
    const glm::vec3 dir = p.Velocity / speed;
    below = below || dir.y < -0.1f;
    if (GetParam().type == ParticleShapeType::Hemisphere) {
      ASSERT_GE(dir.y, 0.0f);
    }
    if (GetParam().type == ParticleShapeType::Cone) {
      ASSERT_NEAR(offset.y, 0.0f, 1e-5f);
      // The y of a unit direction is the cosine of its angle to the axis. For 30 degrees it may
      // not fall below about 0.866.
      ASSERT_GE(dir.y, std::cos(glm::radians(GetParam().angle)) - 1e-4f);
    }
  }
  // Works both ways: a sphere must send some particles downwards, and a hemisphere or a cone must
  // send none.
  EXPECT_EQ(below, GetParam().type == ParticleShapeType::Sphere);
}

INSTANTIATE_TEST_SUITE_P(All, ParticleShapes,
                         ::testing::Values(ShapeCase{ParticleShapeType::Sphere, 0},
                                           ShapeCase{ParticleShapeType::Hemisphere, 0},
                                           ShapeCase{ParticleShapeType::Cone, 30}));

struct BallCase {
  ParticleShapeType type;
  float meanUp;  // the mean of the directions' y
};

class BallDistribution : public ::testing::TestWithParam<BallCase> {};

// Uniform in the ball (or its upper half): three quarters of the radius in mean, an eighth of the
// points inside half of it, directions spread evenly over the sphere (or its top) and pointing
// away from the centre through the start point.
TEST_P(BallDistribution, PointsFillTheShapeEvenlyAndFlyOutwardsFromTheCentre) {
  constexpr int kCount = 20000;
  constexpr float kRadius = 2.0f;
  scene::World world;
  world.GetRandom().InitState(11);
  auto ps = scene::GameObject::Create(world, "fx")->AddComponent<ParticleSystem>();
  // The limit has to be raised first, since the assertion below needs all 20000 to be emitted.
  ps->Main().MaxParticles = kCount;
  ps->Main().StartSpeed = 1.0f;
  ps->Shape() = ShapeModule{true, GetParam().type, kRadius, 25.0f};
  ASSERT_EQ(ps->Emit(kCount), kCount);
  double radius = 0.0;
  int inner = 0;
  glm::dvec3 mean(0.0), square(0.0);
  for (const Particle& p : ps->Particles()) {
    // The start speed is 1, so the velocity is itself the unit direction.
    const glm::vec3 dir = p.Velocity;
    ASSERT_NEAR(glm::length(dir), 1.0f, 1e-5f);
    const float r = glm::length(p.Position) / kRadius;
    ASSERT_LE(r, 1.0f + 1e-5f);
    // The dot product equals the distance from the centre only when place and direction are
    // parallel, so this tests that particles fly straight outwards.
    ASSERT_NEAR(glm::dot(p.Position, dir), r * kRadius, 1e-4f) << "radial";
    if (GetParam().type == ParticleShapeType::Hemisphere) {
      ASSERT_GE(dir.y, 0.0f);
    }
    radius += r;
    // Adds 1 for each particle in the inner half of the radius, a ball with 0.5 cubed, or 0.125,
    // of the volume. Points drawn evenly by radius would put half of them there.
    inner += r < 0.5f;
    mean += glm::dvec3(dir);
    square += glm::dvec3(dir) * glm::dvec3(dir);
  }
  mean /= kCount;
  square /= kCount;
  EXPECT_NEAR(radius / kCount, 0.75, 0.01);
  EXPECT_NEAR(static_cast<double>(inner) / kCount, 0.125, 0.01);
  EXPECT_NEAR(mean.x, 0.0, 0.02);
  EXPECT_NEAR(mean.y, GetParam().meanUp, 0.02);
  EXPECT_NEAR(mean.z, 0.0, 0.02);
  // The three squares of a unit vector add up to 1, so even directions give a third for each axis.
  // Cutting off the lower half does not change this, as the square of y ignores its sign.
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(square[axis], 1.0 / 3.0, 0.01) << axis;
}

INSTANTIATE_TEST_SUITE_P(Shapes, BallDistribution,
                         ::testing::Values(BallCase{ParticleShapeType::Sphere, 0.0f},
                                           BallCase{ParticleShapeType::Hemisphere, 0.5f}));

TEST(ParticleModules, RangesSizeOverLifetimeAndRotationFollowTheirFlags) {
  scene::World world;
  auto ps = scene::GameObject::Create(world, "fx")->AddComponent<ParticleSystem>();
  ps->Main().StartLifetime = MinMaxFloat(1.0f, 2.0f);
  ps->Main().StartSize = MinMaxVector3(glm::vec3(1, 2, 3), glm::vec3(2, 4, 6));
  ps->Main().StartRotation = glm::vec3(10, 20, 30);
  ps->Main().StartColor = MinMaxColor({0, 0, 0, 255}, {200, 100, 50, 255});
  ps->Emit(200);
  for (const Particle& p : ps->Particles()) {
    ASSERT_GE(p.StartLifetime, 1.0f);
    ASSERT_LE(p.StartLifetime, 2.0f);
    ASSERT_EQ(p.StartSize3D.x, p.StartSize3D.y) << "one size unless 3D";
    ASSERT_EQ(p.Rotation3D, glm::vec3(0, 0, 30)) << "only z turns unless 3D";
    // One blend point for all channels.
    ASSERT_NEAR(p.StartColor.r, 2 * p.StartColor.g, 2);
  }
  ps->Main().StartSize3D = true;
  ps->Main().StartRotation3D = true;
  // Removes the particles made under the old flags, so that index 0 is the one emitted with both
  // 3D flags set.
  ps->Clear();
  ps->Emit(1);
  EXPECT_EQ(ps->Particles()[0].Rotation3D, glm::vec3(10, 20, 30));
  EXPECT_NE(ps->Particles()[0].StartSize3D.x, ps->Particles()[0].StartSize3D.y);

  SizeOverLifetimeModule& sol = ps->SizeOverLifetime();
  sol.Enabled = true;
  sol.Keys = {{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 0.0f}};
  Particle p;
  p.StartSize3D = glm::vec3(2.0f);
  p.StartLifetime = 2.0f;
  p.RemainingLifetime = 1.5f;  // a quarter through
  // A quarter through, the curve is halfway between 1 and 2, so the start size of 2 is multiplied
  // by 1.5. At three quarters it is halfway from 2 down to 0, a factor of 1, and the size is 2
  // again.
  EXPECT_FLOAT_EQ(ps->CurrentSize(p).x, 3.0f);
  p.RemainingLifetime = 0.5f;
  EXPECT_FLOAT_EQ(ps->CurrentSize(p).x, 2.0f);
  // Enabled but without keys, the module leaves the start size as it is.
  sol.Keys.clear();
  EXPECT_FLOAT_EQ(ps->CurrentSize(p).x, 2.0f);
}

}  // namespace
}  // namespace engine::fx

namespace engine::fx {
namespace {

// An effect on a grown body grows with it: the shape, the start speed and the start size follow
// the object's scale; the world's live count sums its enabled systems.
TEST(ParticleScale, TheObjectsScaleScalesShapeSpeedAndSizeAndTheWorldCountsLiveParticles) {
  scene::World world;
  world.Scenes().CreateScene("Level");
  std::vector<scene::Ref<ParticleSystem>> systems;
  for (float s : {1.0f, 3.0f}) {
    auto go = scene::GameObject::Create(world, "fx");
    go->SetActive(false);
    go->GetTransform().SetLocalScale(glm::vec3(s));
    auto ps = go->AddComponent<ParticleSystem>();
    ps->Main().StartSpeed = 2.0f;
    ps->Main().StartSize = glm::vec3(0.5f);
    ps->Shape() = ShapeModule{true, ParticleShapeType::Sphere, 1.0f, 25.0f};
    go->SetActive(true);
    // Seeded again right before each Emit, so particle i of both systems comes from the same draws
    // and can be compared one to one.
    world.GetRandom().InitState(7);
    ps->Emit(50);
    systems.push_back(ps);
  }
  const auto& one = systems[0]->Particles();
  const auto& three = systems[1]->Particles();
  ASSERT_EQ(one.size(), three.size());
  for (std::size_t i = 0; i < one.size(); ++i) {
    EXPECT_NEAR(glm::length(three[i].Position), 3.0f * glm::length(one[i].Position), 1e-4f);
    // Start speed 2 times scale 3. The unscaled system is needed only for the positions, which
    // differ from particle to particle.
    EXPECT_NEAR(glm::length(three[i].Velocity), 6.0f, 1e-4f);
    EXPECT_EQ(three[i].StartSize3D, glm::vec3(1.5f));
  }
  EXPECT_EQ(ParticleSystem::LiveParticles(world), 100);
  // Deactivating the object takes its 50 particles out of the world's count and leaves the other
  // system's 50.
  systems[1]->GetGameObject().SetActive(false);
  EXPECT_EQ(ParticleSystem::LiveParticles(world), 50);
}

}  // namespace
}  // namespace engine::fx
