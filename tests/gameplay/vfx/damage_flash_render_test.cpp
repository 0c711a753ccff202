/*
 * Draws a box offscreen and reads its centre pixel to check that a hit's tint reaches the picture,
 * not just the material's value. Frames advance the damage effect system, and Centre() then
 * renders the scene as it stands. The render settings are global, so the fixture copies them first
 * and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "gameplay/vfx/damage_effect_system.h"
#include "tests/engine/render/voxel_box.h"
#include "tests/gameplay/vfx/vfx_fixture.h"
#include "tests/offscreen.h"

namespace tarnwell::testing {
namespace {

namespace er = engine::render;
using core::ecs::vfx::MaterialDamageEffectComp;
using core::ecs::vfx::PlayDamageEffectComp;

constexpr int kWidth = 120, kHeight = 90;

// A grey voxel box in flat white light before the camera, flashing red when hit.
class DamageFlashOnScreen : public VfxFixture {
 protected:
  void SetUp() override {
    VfxFixture::SetUp();
    // Saved before the assertion below can leave SetUp early, because TearDown runs even then and
    // writes this copy back.
    saved_ = er::RenderSettings::Active();
    er::RenderSettings& s = er::RenderSettings::Active();
    s.ambientMode = er::AmbientMode::Flat;
    s.ambientSkyColor = er::Color::White();
    s.fog = false;
    backend_ = tarnwell::tests::OffscreenBackend(kWidth, kHeight);
    ASSERT_TRUE(backend_);
    render_ = std::make_unique<er::RenderSystem>(scene_, *backend_);
    auto camera = engine::scene::GameObject::Create(scene_, "Camera");
    auto cam = camera->AddComponent<er::Camera>();
    cam->SetClearFlags(er::CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(er::Color::Black());
    // The tests read only the middle pixel, so the camera has to stay in front of the box; moving
    // either one means checking the other.
    camera->GetTransform().SetPosition({1, 1, -8});

    material_ = std::make_shared<er::Material>("Flash");
    material_->SetColor("_TintColor", er::Color{1, 0, 0, 1});
    auto asset = std::make_unique<er::MaterialAsset>(material_);
    engine::scene::Ref<er::MaterialAsset> ref(asset.get());
    scene_.AdoptAsset(std::move(asset));

    box_ = NewObjectEntity({0, 0, 0}, "Box");
    auto& go = *Get<core::ecs::common::GameObjectComp>(box_).GameObject;
    std::array<glm::vec4, 6> grey;
    grey.fill({0.5f, 0.5f, 0.5f, 1.0f});
    render_test::VoxelBox box(2.0f, grey);
    auto mesh = std::make_shared<er::Mesh>("box");
    mesh->SetVertices(box.positions);
    mesh->SetColors(box.colors);
    mesh->SetTriangles(box.indices);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    go.AddComponent<er::MeshFilter>()->SetSharedMesh(mesh);
    go.AddComponent<er::MeshRenderer>()->SetSharedMaterial(material_);
    Add<MaterialDamageEffectComp>(box_) = {ref, 1.0f, 0.1f, 0.2f};
    Start<core::ecs::vfx::DamageEffectSystem>();
  }
  void TearDown() override {
    VfxFixture::TearDown();
    er::RenderSettings::Active() = saved_;
  }
  // Renders anew on each call, without advancing time, and returns red, green and blue in 0 to
  // 255.
  std::array<int, 3> Centre() {
    er::Image image = render_->Capture();
    const std::uint8_t* p = image.At(kWidth / 2, kHeight / 2);
    return {p[0], p[1], p[2]};
  }

  er::RenderSettings saved_;
  std::unique_ptr<er::RenderBackend> backend_;
  // Keeps using the backend it was built with, so it is declared after it and is destroyed first.
  std::unique_ptr<er::RenderSystem> render_;
  er::MaterialPtr material_;
  int box_ = -1;
};

TEST_F(DamageFlashOnScreen, AHitBoxShowsTheTintNextFrameAboutHalfMidFadeAndGreyAfter) {
  constexpr double kDt = 0.05;
  Frame(kDt);
  const std::array<int, 3> grey = Centre();
  // Vertex grey 0.5 under white ambient light gives 0.5 * 255, about 128, and equal channels show
  // that no red is mixed in yet.
  EXPECT_NEAR(grey[0], 128, 3);
  EXPECT_EQ(grey[0], grey[1]);

  Add<PlayDamageEffectComp>(box_);
  Frame(kDt);
  EXPECT_EQ(Centre(), (std::array<int, 3>{255, 0, 0})) << "at full Value";
  // The hit frame draws at elapsed 0, so these four reach 0.2 s. With a 0.1 s delay and 0.2 s fade
  // the tint is (0.3 - 0.2) / 0.2 = 0.5, giving red near 191 and green near 64.
  for (int i = 0; i < 4; ++i) Frame(kDt);  // 0.2 s in: half way through the fade
  const std::array<int, 3> mid = Centre();
  EXPECT_NEAR(mid[0], (255 + grey[0]) / 2, 20);
  EXPECT_NEAR(mid[1], grey[1] / 2, 20);
  // The second of these frames reaches the end at 0.3 s; the others leave room for rounding, so
  // the grey must match exactly.
  for (int i = 0; i < 4; ++i) Frame(kDt);
  EXPECT_EQ(Centre(), grey);
}

}  // namespace
}  // namespace tarnwell::testing
