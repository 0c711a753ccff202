/*
 * Checks the camera blur by the blits it issues, by the pixels it produces and by the window
 * component that switches it. Most of the tests use a null backend that records blits: Null()
 * builds the camera on it, and Blits() renders one frame and returns that frame's calls. One test
 * draws for real on an offscreen backend and compares a sharp edge with a blurred one. The
 * activators reach the blur through a camera rig registered in the service locator, which is
 * shared state, so the tests that register a rig also clear the locator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/world/blur_camera.h"
#include "tests/core/mono_links/game_world_fixture.h"
#include "tests/presentation/ui/ui_fixture.h"

namespace tarnwell::blur {
namespace windows {
// A window that blurs the world behind it.
class BlurTestUIWindow final : public ui_system::UIWindowBase {};
}  // namespace windows

namespace {

namespace er = engine::render;
using engine::scene::GameObject;
using engine::scene::Ref;

// The world takes ownership of the new asset and the caller gets a reference to it. The cast holds
// because the object was made with that very type one line earlier.
Ref<er::MaterialAsset> Asset(engine::scene::World& world, er::MaterialPtr material) {
  auto asset = world.AdoptAsset(std::make_unique<er::MaterialAsset>(std::move(material)));
  return Ref<er::MaterialAsset>(static_cast<er::MaterialAsset*>(asset.Get()));
}

// Both scales are 1, so the values recorded with a blit are the factors the blur itself worked
// out. A material without one of them is refused as unusable.
er::MaterialPtr BlurMaterial() {
  auto m = std::make_shared<er::Material>("Blur", er::Shader::kSeparableBlur);
  m->SetFloat("_BlurScaleH", 1.0f);
  m->SetFloat("_BlurScaleV", 1.0f);
  return m;
}

// A camera with a blur on a render system over a backend.
class BlurTest : public testing::GameWorldTest {
 protected:
  void Start(std::unique_ptr<er::RenderBackend> backend) {
    backend_ = std::move(backend);
    render_ = std::make_unique<er::RenderSystem>(scene, *backend_);
    auto go = GameObject::Create(scene, "Main Camera");
    // Kept inactive while it is put together, so the blur already has its material and settings
    // when it wakes.
    go->SetActive(false);
    camera = go->AddComponent<er::Camera>();
    camera->SetClearFlags(er::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(er::Color::Black());
    blur = go->AddComponent<BlurCamera>();
    blur->bMat = Asset(scene, BlurMaterial());
    go->SetActive(true);
  }
  // Device name and half-float support are filled in before the backend is made and the blur
  // wakes, because the render texture format is chosen from them.
  void Null(int width, int height, std::string device = "null", bool half = true) {
    record = std::make_shared<er::NullBackendRecord>();
    record->deviceName = std::move(device);
    record->halfFloatTargets = half;
    Start(er::CreateNullBackend(width, height, record));
  }
  // Call it after Start() or Null(), since it hands over the camera made there.
  void RegisterRig() {
    auto rig = GameObject::Create(scene, "Rig")->AddComponent<camera::CameraRig>();
    rig->Camera = camera;
    core::ServiceLocator::Reg(rig, true);
  }
  // The blits of one rendered frame.
  std::vector<er::NullBackendRecord::BlitCall> Blits() {
    // Records of earlier frames and of the setup are dropped first, so the counts belong to this
    // frame alone.
    record->blits.clear();
    record->targetsMade.clear();
    render_->RenderFrame();
    return record->blits;
  }

  std::shared_ptr<er::NullBackendRecord> record;
  std::unique_ptr<er::RenderBackend> backend_;
  // Declared after the backend it draws with, so it is destroyed before it.
  std::unique_ptr<er::RenderSystem> render_;
  Ref<er::Camera> camera;
  Ref<BlurCamera> blur;
};

TEST_F(BlurTest, BlursSmallAcrossAndDownByTheScreensShape) {
  struct Case {
    int width, height;
    float intensity;
    int blurWidth, blurHeight;
    float scaleH, scaleV;
  };
  // The small picture is 256 / intensity wide and keeps the screen's shape: 256 * 1920 / 1080
  // gives 455 rows, 256 * 1080 / 1920 gives 144. For 4000 x 10 the result is 0.64 and is raised to
  // 1. Portrait puts height / width into the horizontal scale, landscape into the vertical one,
  // and both are multiplied by the intensity: 0.5625 * 2 = 1.125.
  const Case cases[] = {
      {1080, 1920, 1, 256, 455, 1920.0f / 1080, 1},  // portrait
      {1920, 1080, 1, 256, 144, 1, 0.5625f},         // landscape
      {1920, 1080, 2, 128, 72, 2, 1.125f},           // intensity 2
      {4000, 10, 1, 256, 1, 1, 0.0025f},             // too flat for a row: still one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Null(c.width, c.height);
    blur->blurIntensity = c.intensity;
    const auto blits = Blits();
    ASSERT_EQ(blits.size(), 3u);
    // Downscale into A, A into B across, B onto the screen down.
    EXPECT_EQ(blits[0].source.width, c.width);
    ASSERT_TRUE(blits[0].destination.has_value());
    EXPECT_EQ(blits[0].destination->width, c.blurWidth);
    EXPECT_EQ(blits[0].destination->height, c.blurHeight);
    EXPECT_EQ(blits[0].destination->depthBufferBits, 0);
    EXPECT_EQ(blits[0].destination->colorFormat, er::RenderTextureFormat::ARGBHalf);
    // No shader means a plain copy, which here does the downscaling. The two passes after it do
    // the blurring, and a blit without a destination goes to the screen.
    EXPECT_TRUE(blits[0].shader.empty());
    EXPECT_EQ(blits[1].pass, 0);
    EXPECT_EQ(blits[1].destinationFilter, er::FilterMode::Bilinear);
    EXPECT_EQ(blits[2].pass, 1);
    EXPECT_FALSE(blits[2].destination.has_value());
    EXPECT_NEAR(blits[1].floats.at("_BlurScaleH"), c.scaleH, 1e-4f);
    EXPECT_NEAR(blits[1].floats.at("_BlurScaleV"), c.scaleV, 1e-4f);
    EXPECT_EQ(render_->GetGraphics().ActiveTemporaries(), 0);  // both released
    // The next round's Null() replaces the backend, so the render system that refers to the old
    // one has to go first. The old camera goes too, or it would still be in the scene next to the
    // new one.
    render_.reset();
    GameObject* cam = &camera->GetGameObject();
    scene.DestroyImmediate(*cam);
  }
}

TEST_F(BlurTest, CopiesThroughForScalesThatCannotBlur) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Null(1920, 1080);
  // Zero, negative and non-finite values give no usable width, and anything above 256 leaves less
  // than one pixel: 256 / 257 is about 0.996.
  for (const float scale : {0.0f, -1.0f, nan, inf, 257.0f, 1000.0f}) {
    SCOPED_TRACE(scale);
    blur->blurIntensity = scale;
    const auto blits = Blits();
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_TRUE(blits[0].shader.empty());
    EXPECT_FALSE(blits[0].destination.has_value());
    EXPECT_TRUE(record->targetsMade.empty() ||
                record->targetsMade[0].width == 1920);  // only the camera's picture
  }
  // The last value that works: 256 / 256 is exactly one pixel, so all three blits are back.
  blur->blurIntensity = 256.0f;  // one pixel across still blurs
  EXPECT_EQ(Blits().size(), 3u);
  // An unusable intensity is passed over quietly, unlike an unusable material, which is reported.
  EXPECT_TRUE(errors.empty());
}

TEST_F(BlurTest, CopiesThroughWithoutAMaterialOrAUsableOne) {
  Null(800, 600);
  // The effect is called directly here, without a rendered frame, so it needs a source picture of
  // its own.
  er::RenderTexture source(backend_->CreateRenderTarget({800, 600}, er::FilterMode::Point));
  blur->SetEnabled(false);  // disabled, but called all the same
  blur->OnRenderImage(render_->GetGraphics(), source, nullptr);
  blur->SetEnabled(true);
  blur->bMat = nullptr;
  blur->OnRenderImage(render_->GetGraphics(), source, nullptr);
  // Each call still issues one plain copy. Without it the camera's picture would not get through.
  ASSERT_EQ(record->blits.size(), 2u);
  for (const auto& b : record->blits) EXPECT_TRUE(b.shader.empty());

  auto flat = std::make_shared<er::Material>("Flat", er::Shader::kSeparableBlur);
  flat->SetFloat("_BlurScaleH", 1.0f);  // no "_BlurScaleV"
  blur->bMat = Asset(scene, flat);
  // Two frames with the same faulty material, so that the single error below shows it is not
  // repeated every frame.
  EXPECT_EQ(Blits().size(), 1u);
  EXPECT_EQ(Blits().size(), 1u);
  ASSERT_EQ(errors.size(), 1u);  // once
  EXPECT_NE(errors[0].find("'Flat' lacks a blur pass or property"), std::string::npos);
}

TEST_F(BlurTest, PicksTheFormatByDevice) {
  struct Case {
    const char* device;
    bool half;
    er::RenderTextureFormat format;
  };
  // The T720 is recognised in upper or lower case and anywhere in the name, and it gets the
  // default format even where half floats are supported. Other devices get ARGBHalf if they
  // support it and ARGB32 if not.
  const Case cases[] = {
      {"Mali-t720 MP2", true, er::RenderTextureFormat::Default},
      {"ARM MALI-T720", false, er::RenderTextureFormat::Default},
      {"Mali-T760", true, er::RenderTextureFormat::ARGBHalf},
      {"llvmpipe", false, er::RenderTextureFormat::ARGB32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    Null(64, 64, c.device, c.half);
    EXPECT_EQ(blur->RtFormat(), c.format);
    EXPECT_EQ(blur->CurrentCamera(), camera);
    // Same order as in the size test: the render system goes before Null() replaces its backend.
    render_.reset();
    scene.DestroyImmediate(camera->GetGameObject());
  }
}

TEST_F(BlurTest, ActivatorsSwitchTheRigCameraBlurWithoutCounting) {
  Null(64, 64);
  blur->SetEnabled(false);
  auto window = GameObject::Create(scene, "Window");
  // Inactive before the activator is added, so that it switches the blur only when the test opens
  // the window.
  window->SetActive(false);
  auto activator = window->AddComponent<BlurActivator>();
  auto other = GameObject::Create(scene, "Other window");
  other->SetActive(false);
  other->AddComponent<BlurActivator>();

  window->SetActive(true);  // no rig yet: nothing to switch
  EXPECT_FALSE(blur->Enabled());
  window->SetActive(false);
  RegisterRig();
  window->SetActive(true);
  EXPECT_TRUE(blur->Enabled());
  // The first window stays open during both calls, so a count of open windows would have kept the
  // blur on.
  other->SetActive(true);
  other->SetActive(false);
  EXPECT_FALSE(blur->Enabled());  // closing one of two turns it off

  core::ServiceLocator::Clear();  // the camera found earlier is kept
  window->SetActive(false);
  window->SetActive(true);
  EXPECT_TRUE(blur->Enabled());
  EXPECT_EQ(activator->Camera(), blur);
}

TEST(BlurWindow, AWindowCarryingAnActivatorBlursTheWorldWhileItIsOpen) {
  ui_system::testing::UiFixtureWorld ui;
  ui.registry.Register<windows::BlurTestUIWindow>("BlurTestUIWindow");
  // The test adds no activator itself; it comes with the window, so its type has to be known
  // before the window is shown.
  RegisterBlurTypes(ui.registry);
  auto cameraObject = GameObject::Create(*ui.world, "Main Camera");
  auto blur = cameraObject->AddComponent<BlurCamera>();
  blur->SetEnabled(false);
  auto rig = GameObject::Create(*ui.world, "Rig")->AddComponent<camera::CameraRig>();
  rig->Camera = cameraObject->AddComponent<er::Camera>();
  core::ServiceLocator::Reg(rig, true);

  auto window = ui.Provider().ShowWindowSafe<windows::BlurTestUIWindow>();
  ASSERT_TRUE(window);
  // The blur is on as soon as the window is shown, before a single frame has run.
  EXPECT_TRUE(blur->Enabled());
  ui.Frames(20);
  ui.Provider().ShowWindowSafe<ui_system::testing::OtherUIWindow>();  // hides the blurring one
  ui.Frames(20);
  // The reference has gone empty, so the window was really removed, and the blur went off with it.
  EXPECT_FALSE(window);
  EXPECT_FALSE(blur->Enabled());
  // The rig belongs to this test's world and must not be found by tests that run later.
  core::ServiceLocator::Clear();
}

// A white quad over the left half of a black picture, drawn unlit.
class OffscreenBlurTest : public BlurTest {
 protected:
  void SetUp() override {
    try {
      Start(er::CreateOffscreenBackend(kWidth, kHeight));
    } catch (const std::exception& e) {
      // Where no offscreen backend can be made, the test is skipped with the reason and does not
      // fail.
      GTEST_SKIP() << e.what();
    }
    er::RenderSettings& settings = er::RenderSettings::Active();
    saved_ = settings;
    settings.ambientMode = er::AmbientMode::Flat;
    settings.ambientSkyColor = er::Color::White();
    settings.fog = false;
    auto mesh = std::make_shared<er::Mesh>("Half");
    // The right edge lies at x = 0, which puts it in the middle of the picture; the other sides
    // reach far beyond the view.
    mesh->SetVertices({{-100, -100, 5}, {0, -100, 5}, {0, 100, 5}, {-100, 100, 5}});
    mesh->SetColors({glm::vec4(1), glm::vec4(1), glm::vec4(1), glm::vec4(1)});
    // Both windings are listed, so the quad shows whichever side faces the camera.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
    mesh->RecalculateBounds();
    auto quad = GameObject::Create(scene, "Quad");
    quad->AddComponent<er::MeshFilter>()->SetSharedMesh(mesh);
    quad->AddComponent<er::MeshRenderer>();
  }
  void TearDown() override { er::RenderSettings::Active() = saved_; }
  // Red of the middle row's pixels, 8 either side of the edge.
  std::vector<int> Row(const er::Image& image) {
    std::vector<int> reds;
    // With a width of 160 this covers x from 72 to 87, 16 pixels in all.
    for (int x = kWidth / 2 - 8; x < kWidth / 2 + 8; ++x)
      reds.push_back(image.At(x, kHeight / 2)[0]);
    return reds;
  }
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;
  er::RenderSettings saved_;
};

TEST_F(OffscreenBlurTest, ASharpEdgeBlursOnlyWhileTheBlurIsOn) {
  blur->SetEnabled(false);
  render_->RenderFrame();
  const er::Image sharp = render_->Capture();
  const auto sharpRow = Row(sharp);
  // Every pixel is close to black or white without the blur, so the in-between values counted
  // later can only come from it.
  for (int red : sharpRow) EXPECT_TRUE(red < 10 || red > 245) << red;

  blur->SetEnabled(true);
  blur->blurIntensity = 4.0f;  // 64 across: a wide blur on a small screen
  render_->RenderFrame();
  const er::Image soft = render_->Capture();
  EXPECT_EQ(soft.width, kWidth);
  EXPECT_EQ(soft.height, kHeight);
  int between = 0;
  // Counts clear greys only, leaving a margin at both ends for pixels that are nearly black or
  // white. At least 6 of the 16 must be grey.
  for (int red : Row(soft)) between += red > 20 && red < 235 ? 1 : 0;
  EXPECT_GE(between, 6);
  EXPECT_GT(Row(soft).front(), Row(soft).back());  // still white to the left
  EXPECT_EQ(render_->GetGraphics().ActiveTemporaries(), 0);
}

}  // namespace
}  // namespace tarnwell::blur
