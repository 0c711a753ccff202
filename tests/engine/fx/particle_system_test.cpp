/*
 * Checks how a particle system emits, exposes, moves and retires its particles, and how its
 * modules are read from scene JSON. The first tests share a fixture and drive the system directly:
 * they set the main module, emit, then advance time with Simulate, Step or world ticks. The scene
 * tests instead register the effect types, read objects from text and look at the component that
 * results, or at the error that a bad value raises.
 */
#include "engine/fx/particle_system.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::fx {
namespace {

struct Fixture : ::testing::Test {
  scene::World world;
  scene::Ref<ParticleSystem> ps;
  void SetUp() override {
    auto go = scene::GameObject::Create(world, "fx");
    // Placed away from the origin so that a test can tell whether emitted particles start at the
    // object's position.
    go->GetTransform().SetPosition({1, 2, 3});
    ps = go->AddComponent<ParticleSystem>();
  }
};

using ParticleSystemTest = Fixture;

TEST_F(ParticleSystemTest, EmitStopsAtTheMaximumAndUsesTheStartValues) {
  ps->Main().MaxParticles = 5;
  ps->Main().StartSize3D = true;
  ps->Main().StartSize = glm::vec3(1, 2, 3);
  ps->Main().StartRotation3D = true;
  ps->Main().StartRotation = glm::vec3(10, 20, 30);
  ps->Main().StartColor = glm::u8vec4(1, 2, 3, 4);
  EXPECT_EQ(ps->Emit(3), 3);
  // Three of the five places are taken, so a request for three yields two; once full, Emit returns
  // 0 and leaves the existing particles alone.
  EXPECT_EQ(ps->Emit(3), 2);
  EXPECT_EQ(ps->Emit(1), 0);
  ASSERT_EQ(ps->ParticleCount(), 5);
  const Particle& p = ps->Particles()[4];
  EXPECT_EQ(p.Position, glm::vec3(1, 2, 3));
  EXPECT_EQ(p.StartSize3D, glm::vec3(1, 2, 3));
  EXPECT_EQ(p.Rotation3D, glm::vec3(10, 20, 30));
  EXPECT_EQ(p.StartColor, glm::u8vec4(1, 2, 3, 4));
  // Nothing has been simulated since the emit, so the whole start lifetime is still left.
  EXPECT_EQ(p.RemainingLifetime, ps->Main().StartLifetime.Min);
}

TEST_F(ParticleSystemTest, AGradientStartColourIsReadAtThePointOfTheCycle) {
  Gradient g;
  // Colour keys come first and alpha keys second, each with its own time. Here red turns to blue
  // while alpha falls from 1 to 0.
  g.SetKeys({{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 0.2f}, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  // Times outside 0 to 1 are held at the end keys: -1 reads as the first key and 2 as the last.
  EXPECT_EQ(g.Evaluate(-1.0f), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(g.Evaluate(0.5f), glm::vec4(0.5f, 0, 0.5f, 0.5f));
  EXPECT_EQ(g.Evaluate(2.0f), glm::vec4(0, 0, 1, 0));  // colour keys' own alpha is not used
  // A gradient without keys set is opaque white.
  EXPECT_EQ(Gradient().Evaluate(0.3f), glm::vec4(1.0f));

  ps->Main().Duration = 2.0f;
  ps->Main().StartColor = g;
  ps->Emit(1);
  // The cycle is at 0, so the first key applies; the float channels are scaled to 0 to 255.
  EXPECT_EQ(ps->Particles()[0].StartColor, glm::u8vec4(255, 0, 0, 255));
  ps->Play();
  ps->Step(1.0f);  // half way through the cycle
  ps->Emit(1);
  // One second into a cycle of two is 0.5 on the gradient, and 0.5 * 255 = 127.5 is stored as 128.
  // back() is the particle just emitted.
  EXPECT_EQ(ps->Particles().back().StartColor, glm::u8vec4(128, 0, 128, 128));
}

TEST_F(ParticleSystemTest, GetAndSetWorkOnLiveParticlesAtAnOffset) {
  ps->Emit(4);
  std::vector<Particle> block(3);
  EXPECT_EQ(ps->GetParticles(block, 3, 2), 2);  // only 2 and 3 exist past offset 2
  block[0].StartColor = {9, 9, 9, 255};
  block[1].StartColor = {8, 8, 8, 255};
  // SetParticles with an offset overwrites live particles and never adds any: of the three
  // offered, two land on indices 2 and 3 and the count stays 4.
  EXPECT_EQ(ps->SetParticles(block, 3, 2), 2);
  EXPECT_EQ(ps->Particles()[2].StartColor, glm::u8vec4(9, 9, 9, 255));
  EXPECT_EQ(ps->Particles()[3].StartColor, glm::u8vec4(8, 8, 8, 255));
  EXPECT_EQ(ps->ParticleCount(), 4);
  // An offset past the end, or a negative one, transfers nothing and returns 0 instead of
  // throwing.
  EXPECT_EQ(ps->GetParticles(block, 3, 7), 0);
  EXPECT_EQ(ps->SetParticles(block, 3, -1), 0);
}

TEST_F(ParticleSystemTest, SimulationMovesAgesAndRemovesInOrder) {
  ps->Main().StartSpeed = 2;
  ps->Main().StartLifetime = 1;
  ps->Emit(2);
  // Start values are taken at the time of the emit, so this change leaves the first two particles
  // with a lifetime of 1.
  ps->Main().StartLifetime = 3;
  ps->Emit(1);
  ps->Simulate(0.5f);
  ASSERT_EQ(ps->ParticleCount(), 3);
  // The object stands at y 2, and 0.5 s at speed 2 adds 1.
  EXPECT_FLOAT_EQ(ps->Particles()[0].Position.y, 3.0f);
  // 1.1 s have now passed, so the two with a lifetime of 1 are gone and the later one has moved up
  // to index 0.
  ps->Simulate(0.6f);
  ASSERT_EQ(ps->ParticleCount(), 1);
  EXPECT_FLOAT_EQ(ps->Particles()[0].StartLifetime, 3.0f);

  // Playing systems advance once per frame.
  EXPECT_TRUE(ps->IsPlaying());
  // The survivor has 1.9 s left and 120 ticks make 2 s. The count of 0 also shows that no new
  // particles were spawned meanwhile.
  for (int i = 0; i < 120; ++i) world.Tick(1.0 / 60.0);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

}  // namespace
}  // namespace engine::fx

#include "engine/fx/fx_types.h"
#include "engine/serial/scene_reader.h"

namespace engine::fx {
namespace {

TEST(FxTypesTest, TheMainModuleReadsFromASceneFileAndRefusesUnknownFields) {
  scene::World world;
  serial::TypeRegistry registry;
  // The types must be registered before reading, as the JSON refers to the component by its type
  // name.
  RegisterFxTypes(registry);
  const auto roots = serial::ReadObjects(world, registry, R"({"objects": [{"components": [
      {"type": "ParticleSystem", "main": {"maxParticles": 7, "startLifetime": 1.5,
       "startSize3D": true, "startSize": [1, 2, 3], "startColor": [10, 20, 30, 255]}}]}]})",
                                         "Fx.scene.json");
  auto ps = roots.at(0)->GetComponent<ParticleSystem>();
  ASSERT_TRUE(ps);
  EXPECT_EQ(ps->MaxParticles(), 7);
  // A plain number in the JSON becomes a range with one value; the same goes for the vector and
  // the colour below.
  EXPECT_EQ(ps->Main().StartLifetime, MinMaxFloat(1.5f));
  EXPECT_EQ(ps->Main().StartSize, MinMaxVector3(glm::vec3(1, 2, 3)));
  EXPECT_EQ(ps->Main().StartColor, MinMaxColor(glm::u8vec4(10, 20, 30, 255)));
  // The misspelt maxParticle must raise an error; if it were ignored, the system would quietly
  // keep its default limit.
  EXPECT_THROW(serial::ReadObjects(world, registry, R"({"objects": [{"components": [
      {"type": "ParticleSystem", "main": {"maxParticle": 7}}]}]})",
                                   "Bad.scene.json"),
               std::exception);
}

}  // namespace
}  // namespace engine::fx

namespace engine::fx {
namespace {

TEST(FxTypesTest, EveryModuleAndRangeReadsAndBadValuesAreNamed) {
  scene::World world;
  serial::TypeRegistry registry;
  RegisterFxTypes(registry);
  const auto roots = serial::ReadObjects(world, registry, R"({"objects": [{"components": [
      {"type": "ParticleSystem",
       "main": {"duration": 2, "looping": false, "startLifetime": {"min": 1, "max": 2},
                "startSize": {"min": [1, 1, 1], "max": [2, 2, 2]}, "stopAction": 1,
                "startColor": {"min": [0, 0, 0, 255], "max": [255, 255, 255, 255]}},
       "emission": {"rateOverTime": 5, "bursts": [{"time": 0, "count": 30}]},
       "shape": {"enabled": true, "shapeType": 1, "radius": 0.5},
       "sizeOverLifetime": {"enabled": true, "keys": [[0, 1], [1, 0]]},
       "collision": {"enabled": true, "height": 0, "bounce": 0.3, "lifetimeLoss": 0.2}}]}]})",
                                         "Fx.scene.json");
  auto ps = roots.at(0)->GetComponent<ParticleSystem>();
  ASSERT_TRUE(ps);
  EXPECT_FALSE(ps->Main().Looping);
  // Where the JSON has an object with min and max, both ends of the range are kept.
  EXPECT_EQ(ps->Main().StartLifetime, MinMaxFloat(1, 2));
  EXPECT_EQ(ps->Main().StartSize, MinMaxVector3(glm::vec3(1), glm::vec3(2)));
  // Enumerations are written as numbers in the file: 1 is Report here, and 1 is Hemisphere for the
  // shape.
  EXPECT_EQ(ps->Main().StopAction, ParticleSystemStopAction::Report);
  EXPECT_EQ(ps->Emission().Bursts, (std::vector<ParticleBurst>{{0.0f, 30}}));
  EXPECT_EQ(ps->Shape().ShapeType, ParticleShapeType::Hemisphere);
  EXPECT_EQ(ps->SizeOverLifetime().Keys.size(), 2u);
  EXPECT_FLOAT_EQ(ps->Collision().Bounce, 0.3f);

  // Loads one component with the given extra fields and returns the exception's text. The fallback
  // "no error" contains none of the words searched for below, so a bad value that loads fails its
  // check.
  const auto error = [&](const std::string& component) {
    try {
      serial::ReadObjects(
          world, registry,
          R"({"objects": [{"components": [{"type": "ParticleSystem", )" + component + "}]}]}",
          "Bad.scene.json");
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_NE(error(R"("main": {"duration": -1})").find("duration"), std::string::npos);
  EXPECT_NE(error(R"("shape": {"shapeType": 5})").find("shapeType"), std::string::npos);
  EXPECT_NE(error(R"("shape": {"size": 1})").find("size"), std::string::npos);
  EXPECT_NE(error(R"("main": {"startColor": [300, 0, 0, 255]})").find("startColor"),
            std::string::npos);
  EXPECT_NE(error(R"("emission": {"bursts": [{"time": 0, "count": -3}]})").find("count"),
            std::string::npos);
  // The first number of each key must rise, and here it goes from 1 to 0. The second may fall, as
  // the valid [[0, 1], [1, 0]] above shows.
  EXPECT_NE(error(R"("sizeOverLifetime": {"keys": [[1, 1], [0, 1]]})").find("rise"),
            std::string::npos);
}

}  // namespace
}  // namespace engine::fx
