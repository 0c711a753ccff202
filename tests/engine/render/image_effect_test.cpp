/*
 * Runs an image effect and device queries against a recording null backend, with one case on the
 * offscreen device. RenderFrame draws the camera into a target and hands it to the enabled effect,
 * whose last blit goes to the screen. The record's counts add up from frame to frame, so the order
 * of the RenderFrame calls matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "engine/render/shader.h"
#include "engine/render/system_info.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::render {
namespace {

// Copies the picture through a temporary of half its size.
class HalfCopy final : public scene::Behaviour, public ImageEffect {
 public:
  // A null destination stands for the screen. The temporary goes back after the second blit has
  // read it; one kept longer would show up in ActiveTemporaries.
  void OnRenderImage(Graphics& g, RenderTexture& source, RenderTexture* destination) override {
    RenderTexture* half = g.GetTemporary({source.Width() / 2, source.Height() / 2});
    g.Blit(source, half);
    g.Blit(*half, destination);
    g.ReleaseTemporary(half);
  }
};

// Members are destroyed in reverse order, so the render system goes before the backend and the
// world it was built on.
class ImageEffectTest : public ::testing::Test {
 protected:
  ImageEffectTest() {
    world.Scenes().CreateScene("Level");
    backend = CreateNullBackend(320, 200, record);
    render = std::make_unique<RenderSystem>(world, *backend);
    auto go = scene::GameObject::Create(world, "Camera");
    go->AddComponent<Camera>();
    effect = go->AddComponent<HalfCopy>();
  }
  scene::World world;
  std::shared_ptr<NullBackendRecord> record = std::make_shared<NullBackendRecord>();
  std::unique_ptr<RenderBackend> backend;
  std::unique_ptr<RenderSystem> render;
  scene::Ref<HalfCopy> effect;
};

TEST_F(ImageEffectTest, TheCameraRendersIntoAPictureThatItsEffectsCarryToTheScreen) {
  render->RenderFrame();
  EXPECT_EQ(record->viewsIntoTargets, 1);
  // One target is the 320 x 200 camera picture, the other the effect's 160 wide half copy.
  ASSERT_EQ(record->targetsMade.size(), 2u);
  EXPECT_EQ(record->targetsMade[0], (RenderTextureDescriptor{320, 200}));
  EXPECT_EQ(record->targetsMade[1].width, 160);
  ASSERT_EQ(record->blits.size(), 2u);
  EXPECT_EQ(record->blits[0].source.width, 320);
  EXPECT_FALSE(record->blits[1].destination.has_value());
  EXPECT_EQ(render->GetGraphics().ActiveTemporaries(), 0);

  render->RenderFrame();  // temporaries are reused
  EXPECT_EQ(record->targetsMade.size(), 2u);

  effect->SetEnabled(false);
  render->RenderFrame();
  // Still 2 after three frames: with the effect off, the camera no longer draws into a target.
  EXPECT_EQ(record->viewsIntoTargets, 2);
  render->RenderFrame();  // the unused temporaries are dropped, not remade
  EXPECT_EQ(record->targetsMade.size(), 2u);
}

TEST_F(ImageEffectTest, DeviceFactsAndPropertyIdsComeFromTheRunningBackend) {
  // The backend shares this record, so changes made after its creation are seen by the next query.
  record->deviceName = "Test GPU";
  record->halfFloatTargets = false;
  EXPECT_EQ(SystemInfo::GraphicsDeviceName(), "Test GPU");
  EXPECT_FALSE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf));
  EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32));

  const int id = Shader::PropertyToID("_BlurScaleH");
  EXPECT_EQ(Shader::PropertyToID("_BlurScaleH"), id);
  EXPECT_EQ(Shader::PropertyName(id), "_BlurScaleH");
  Material m("Blur", Shader::kSeparableBlur);
  m.SetFloat(id, 0.5f);
  EXPECT_FLOAT_EQ(m.GetFloat("_BlurScaleH"), 0.5f);
  m.SetFloat(-7, 1.0f);  // an id never given out names nothing
  EXPECT_EQ(m.Properties().size(), 1u);
  EXPECT_EQ(Shader::PassCount(Shader::kSeparableBlur), 2);
  EXPECT_EQ(Shader::PassCount("Unknown/Shader"), 0);

  // Without the render system the name falls back to "null", although the backend object still
  // exists.
  render.reset();
  EXPECT_EQ(SystemInfo::GraphicsDeviceName(), "null");
}

TEST(OffscreenDevice, NamesTheGlRenderer) {
  std::unique_ptr<RenderBackend> gl;
  try {
    gl = CreateOffscreenBackend(32, 32);
  } catch (const std::exception& e) {
    // A machine where the device cannot be created skips the case rather than failing it.
    GTEST_SKIP() << e.what();
  }
  EXPECT_FALSE(gl->DeviceName().empty());
  EXPECT_NE(gl->Name().find(gl->DeviceName()), std::string::npos);
  EXPECT_TRUE(gl->SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf));
}

}  // namespace
}  // namespace engine::render
