/*
 * Places a particle effect between two images on one canvas and checks that its particles are
 * drawn there as quads. The images give a fixed count of 8 vertices, so anything above that comes
 * from particles. Emission is by hand, which keeps the count exact until the particles outlive
 * their lifetime.
 */
#include "engine/ui/ui_particle_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/fx/particle_system.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::ui {
namespace {

// The vertices the canvas hands the renderer this frame.
std::size_t DrawnVertices(testing::UiWorld& ui) {
  std::vector<render::OverlayBatch> batches;
  UISystem::For(ui.world).CollectOverlays(800, 600, batches);
  std::size_t n = 0;
  for (const auto& b : batches) n += b.list->vertices.size();
  return n;
}

// Particles under a canvas are quads between their siblings' graphics, and go when they die.
TEST(UIParticleRenderer, DrawsLiveParticlesInTheCanvasOrder) {
  testing::UiWorld ui;
  auto& root = ui.canvas->GetTransform();
  testing::UiWorld::Rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}, "Before")
      ->GetGameObject()
      .AddComponent<Image>();
  auto effect = testing::UiWorld::Rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, "Fx");
  auto system = effect->GetGameObject().AddComponent<fx::ParticleSystem>();
  system->Main().StartLifetime = 0.1f;
  // Without speed the quads stay where they are born, and with a rate of zero below, only Emit
  // creates particles.
  system->Main().StartSpeed = 0.0f;
  system->Main().StartSize = glm::vec3(20.0f);
  system->Emission().RateOverTime = 0.0f;
  auto renderer = effect->GetGameObject().AddComponent<UIParticleRenderer>();
  renderer->SetColor({0, 1, 0, 1});
  testing::UiWorld::Rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}, "After")
      ->GetGameObject()
      .AddComponent<Image>();
  ui.world.Tick(1.0 / 60.0);
  // Two images of four vertices each; an effect without particles adds none.
  EXPECT_EQ(DrawnVertices(ui), 8u);

  system->Emit(3);
  ui.world.Tick(1.0 / 60.0);
  ASSERT_EQ(DrawnVertices(ui), 8u + 3u * 4u);
  std::vector<render::OverlayBatch> batches;
  UISystem::For(ui.world).CollectOverlays(800, 600, batches);
  const auto& vertices = batches.front().list->vertices;
  // Vertices 0..3 belong to Before, 4..15 to the three particles and 16..19 to After.
  const render::Vertex2D& first = vertices[4];  // after the first image's quad
  EXPECT_EQ(first.color, render::PackColor(0, 1, 0, 1));
  EXPECT_NEAR(vertices[6].position.x - first.position.x, 20.0f, 1e-3f) << "its size across";
  const auto& drawn = UISystem::For(ui.world).Drawn();
  // The list has one entry for each graphic, so three particles still count as one renderer.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].graphic.Get(), renderer.Get());

  // Twelve frames are 0.2 s, twice the lifetime, so every particle has died by then.
  for (int i = 0; i < 12; ++i) ui.world.Tick(1.0 / 60.0);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_EQ(DrawnVertices(ui), 8u);
}

}  // namespace
}  // namespace engine::ui
