/*
 * Draws pooled voxel debris into an offscreen picture and reads pixels back to see that it looks
 * right. The fixture sets black ambient light, a grey background and a single light, so lit cubes,
 * dark faces and empty background differ in colour. The test plays a block of red voxels, checks
 * the draw counts and some pixels, then lets time run until the debris is dead and its instance
 * idle in the pool.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "tests/gameplay/vfx/voxel_debris_fixture.h"
#include "tests/offscreen.h"

namespace vfx_test {
namespace {

namespace er = engine::render;
using tarnwell::pooling::PoolingSystem;

constexpr int kWidth = 160, kHeight = 120;
const std::array<int, 3> kRed{255, 0, 0};
// The background's 0.25 as a byte: 0.25 * 255 = 63.75, rounded to 64.
const std::array<int, 3> kGrey{64, 64, 64};

class VoxelDebrisOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The active settings are shared by the whole process, so they are copied here and put back in
    // TearDown; otherwise later tests would draw with this black ambient light.
    saved_ = er::RenderSettings::Active();
    er::RenderSettings& s = er::RenderSettings::Active();
    s.ambientMode = er::AmbientMode::Flat;
    s.ambientSkyColor = er::Color::Black();
    s.fog = false;
    backend_ = tarnwell::tests::OffscreenBackend(kWidth, kHeight);
    // The render system below dereferences the backend, so the setup has to stop here if there is
    // none.
    ASSERT_TRUE(backend_);
    world_.Scenes().CreateScene("Level");
    system_ = std::make_unique<er::RenderSystem>(world_, *backend_);
    auto camera = engine::scene::GameObject::Create(world_, "Camera");
    auto cam = camera->AddComponent<er::Camera>();
    cam->SetClearFlags(er::CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(er::Color{0.25f, 0.25f, 0.25f, 1.0f});
    camera->GetTransform().SetPosition({0, 1, -10});
    // Shining the way the camera looks, the light meets only faces turned to the camera: cubes
    // wound or lit the wrong way show dark.
    engine::scene::GameObject::Create(world_, "Sun")->AddComponent<er::Light>();
  }
  void TearDown() override { er::RenderSettings::Active() = saved_; }

  std::array<int, 3> Pixel(int x, int y) {
    er::Image image = system_->Capture();
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
  }

  er::RenderSettings saved_;
  engine::scene::World world_;
  std::unique_ptr<er::RenderBackend> backend_;
  // Declared last and so destroyed first, while the world and backend it refers to still exist.
  std::unique_ptr<er::RenderSystem> system_;
};

TEST_F(VoxelDebrisOnScreen, RedVoxelsShowAsRedCubesRoundTheirPlaceUntilTheyDie) {
  // The helper's usual limit of 100 particles would cut off two thirds of the 300 voxels.
  auto prefab = MakeDebrisTemplate(world_, 1000);
  // 10 x 10 x 3 red voxels of half a metre, centred on (0, 1, 0).
  std::vector<VoxelData> voxels;
  for (int z = 0; z < 3; ++z) {
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) voxels.push_back({glm::vec3(x, y, z), {255, 0, 0, 255}});
    }
  }
  ASSERT_EQ(voxels.size(), 300u);
  const glm::mat4 voxelToWorld = glm::translate(glm::mat4(1.0f), {-2.25f, -1.25f, 0.25f}) *
                                 glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  auto effect = PoolingSystem::Pool(prefab, glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
  effect->Play(voxels, voxelToWorld);
  EXPECT_EQ(effect->ParticleSystem()->ParticleCount(), 300);
  Frame(world_);

  // The whole block goes out as one instanced draw, with one instance per voxel.
  EXPECT_EQ(system_->LastFrame().drawCalls, 1);
  EXPECT_EQ(system_->LastFrame().instances, 300);
  const int cx = kWidth / 2, cy = kHeight / 2;
  // The centre, four sides and a diagonal, so a hole or a dark face away from the middle is
  // noticed as well.
  for (auto [dx, dy] : {std::pair{0, 0}, {-12, 0}, {12, 0}, {0, -12}, {0, 12}, {9, 9}}) {
    EXPECT_EQ(Pixel(cx + dx, cy + dy), kRed) << "at offset " << dx << ", " << dy;
  }
  EXPECT_EQ(Pixel(4, 4), kGrey);
  EXPECT_EQ(Pixel(kWidth - 5, kHeight - 5), kGrey);

  // 70 frames are about 1.17 s, more than the one second the debris lives. The test doesn't push
  // the instance back; it returns by itself.
  for (int i = 0; i < 70; ++i) Frame(world_);
  EXPECT_EQ(Pixel(cx, cy), kGrey);
  EXPECT_EQ(system_->LastFrame().drawCalls, 0);
  EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
  EXPECT_EQ(PoolingSystem::IdleCount(prefab->GetInstanceID()), 1u);
}

}  // namespace
}  // namespace vfx_test
