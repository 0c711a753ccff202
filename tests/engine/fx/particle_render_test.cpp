/*
 * Draws particle systems through a null backend and checks the frame's counts and the instance
 * data behind them. The fixture builds a world with one camera, and Effect adds a particle system
 * and its renderer to it. Rendering takes the world as it stands, without a tick, so a test
 * changes particles or components, renders again and reads LastFrame afresh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/fx/particle_system.h"
#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::fx {
namespace {

namespace er = engine::render;

class ParticleDraws : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Scenes().CreateScene("Level");
    backend = er::CreateNullBackend(64, 48);
    system = std::make_unique<er::RenderSystem>(world, *backend);
    auto camera = scene::GameObject::Create(world, "Camera");
    camera->AddComponent<er::Camera>();
    // From z -10 the camera has the effects at z 0 and z 5 in view but not the one at z -30.
    camera->GetTransform().SetPosition({0, 0, -10});
  }
  scene::Ref<er::ParticleSystemRenderer> Effect(glm::vec3 at, int particles) {
    auto go = scene::GameObject::Create(world, "fx");
    go->GetTransform().SetPosition(at);
    auto ps = go->AddComponent<ParticleSystem>();
    ps->Main().StartSpeed = 0.0f;
    ps->Main().MaxParticles = particles;
    ps->Emit(particles);
    return go->AddComponent<er::ParticleSystemRenderer>();
  }

  // Members are destroyed in reverse order, so system goes before the backend and the world it was
  // constructed with.
  scene::World world;
  std::unique_ptr<er::RenderBackend> backend;
  std::unique_ptr<er::RenderSystem> system;
};

TEST_F(ParticleDraws, EachVisibleSystemIsOneInstancedDrawCulledByItsParticles) {
  auto a = Effect({0, 0, 0}, 100);
  auto b = Effect({1, 0, 0}, 2000);
  auto behind = Effect({0, 0, -30}, 50);
  auto empty = Effect({0, 0, 0}, 0);
  system->RenderFrame();
  const er::FrameStats& s = system->LastFrame();
  EXPECT_EQ(s.drawCalls, 2);
  EXPECT_EQ(s.instances, 2100);
  // The unit cube has 36 indices, which makes 12 triangles per instance: 25200 for 100 + 2000
  // particles.
  EXPECT_EQ(s.triangles, 2100 * 12);
  // Two renderers end up invisible but the count is 1: having no particles at all is not counted
  // as being culled.
  EXPECT_EQ(s.culledRenderers, 1);
  EXPECT_TRUE(a->IsVisible());
  EXPECT_FALSE(behind->IsVisible());
  EXPECT_FALSE(empty->IsVisible());

  // The box follows the particles: moved in front of the camera, the third one shows.
  auto ps = behind->GetComponent<ParticleSystem>();
  std::vector<Particle> moved = ps->Particles();
  for (Particle& p : moved) p.Position = {0, 0, 5};
  ps->SetParticles(moved, static_cast<int>(moved.size()));
  system->RenderFrame();
  EXPECT_EQ(system->LastFrame().drawCalls, 3);
  EXPECT_TRUE(behind->IsVisible());

  b->SetEnabled(false);
  system->RenderFrame();
  EXPECT_EQ(system->LastFrame().drawCalls, 2);
  // With b's 2000 gone, a's 100 and the moved system's 50 remain.
  EXPECT_EQ(system->LastFrame().instances, 150);
}

TEST_F(ParticleDraws, InstancesCarryEachParticlesPlaceSizeTurnAndColour) {
  auto r = Effect({0, 0, 0}, 1);
  auto ps = r->GetComponent<ParticleSystem>();
  Particle p = ps->Particles()[0];
  p.Position = {1, 2, 3};
  p.StartSize3D = {2, 1, 1};
  p.Rotation3D = {0, 90, 0};
  p.StartColor = {255, 0, 0, 255};
  ps->SetParticles(std::span<const Particle>(&p, 1), 1);
  std::vector<er::MeshInstance> out;
  const er::Bounds bounds = r->BuildInstances(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].position, glm::vec3(1, 2, 3));
  EXPECT_EQ(out[0].size, glm::vec3(2, 1, 1));
  EXPECT_EQ(out[0].rotation, glm::vec3(0, 90, 0));
  EXPECT_EQ(out[0].color, glm::u8vec4(255, 0, 0, 255));
  // However it is turned, the cube stays inside the box.
  EXPECT_LE(bounds.Min().x, 0.0f);
  // The cube is 2 long in x. A quarter turn about y lays that side along z, reaching 1 either way
  // from z 3, so the box must extend to at least 4.
  EXPECT_GE(bounds.Max().z, 3.0f + 1.0f);
  EXPECT_EQ(er::ParticleSystemRenderer::UnitCube().Indices().size(), 36u);
}

}  // namespace
}  // namespace engine::fx
