/*
 * Renders a box with differently coloured faces offscreen and compares the pixels read back. The
 * fixture makes a backend, a renderer and an uploaded box; a test builds a camera view and render
 * items, and Draw runs one frame and returns the image. Sample positions come from the view's own
 * projection, backed in places by fixed image positions, since a mistake shared by projection and
 * renderer would otherwise go unseen. The last cases check the frame counters and the PNG writer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/backend.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "tests/engine/render/voxel_box.h"
#include "tests/offscreen.h"

namespace er = engine::render;
using render_test::VoxelBox;

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Indexed by the face constants of render_test, such as kBack and kTop, so the order has to match
// them. The six colours all differ, which lets a pixel tell which face was drawn.
const std::array<glm::vec4, 6> kFaceColors = {
    glm::vec4(1, 1, 0, 1),  // bottom: yellow
    glm::vec4(0, 1, 0, 1),  // top: green
    glm::vec4(1, 0, 0, 1),  // back (-z): red
    glm::vec4(1, 0, 1, 1),  // front (+z): magenta
    glm::vec4(0, 1, 1, 1),  // left (-x): cyan
    glm::vec4(0, 0, 1, 1),  // right (+x): blue
};
const er::Color kBackground{0.25f, 0.25f, 0.25f, 1.0f};

// Unlit: full white ambient and no light, so every pixel shows its vertex colour exactly.
er::RenderSettings Unlit() {
  er::RenderSettings s;
  s.ambientMode = er::AmbientMode::Flat;
  s.ambientSkyColor = er::Color::White();
  return s;
}

struct Rgb {
  int r, g, b;
};
// A point with sy = 0.5 lies in the last image row, 120 - 1 - 0 = 119. The point has to be inside
// the image, as nothing here clamps it.
Rgb PixelAtScreen(const er::Image& image, float sx, float sy) {
  // Screen y counts from the bottom, image rows from the top.
  int x = static_cast<int>(sx);
  int y = image.height - 1 - static_cast<int>(sy);
  const std::uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2]};
}
// Truncates rather than rounds: 0.25 becomes 63 from 63.75, and the tolerance in Near absorbs a
// difference of one.
Rgb ToRgb(const glm::vec4& c) {
  return {static_cast<int>(c.x * 255), static_cast<int>(c.y * 255), static_cast<int>(c.z * 255)};
}
Rgb ToRgb(const er::Color& c) {
  return ToRgb(c.ToVec4());
}
bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}
std::string Str(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Members are destroyed in reverse order, so the uploaded mesh and the renderer go before the
// backend they came from.
class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = tarnwell::tests::OffscreenBackend(kWidth, kHeight);
    // A fatal assertion ends SetUp here, so a null backend is not dereferenced and the test body
    // does not run.
    ASSERT_TRUE(backend_);
    renderer_ = std::make_unique<er::FrameRenderer>(*backend_);
    gpuBox_ = backend_->UploadMesh(box_.Geometry());
  }

  // The LH form turns +z towards the target. The eye must differ from the target, or normalize
  // divides by zero, and the view must not run straight up or down, where the up vector gives no
  // sideways axis.
  er::CameraView LookingAt(glm::vec3 eye, glm::vec3 target) {
    er::CameraView view;
    view.background = kBackground;
    view.projection.SetScreenSize(kWidth, kHeight);
    view.projection.SetPose(eye, glm::quatLookAtLH(glm::normalize(target - eye), {0, 1, 0}));
    return view;
  }

  // The item borrows the fixture's mesh and the caller's material, so both have to outlive the
  // draw. Its one draw covers the full index range.
  er::RenderItem BoxItem(const glm::mat4& model = glm::mat4(1.0f),
                         const er::Material* material = nullptr) {
    er::RenderItem item;
    item.mesh = gpuBox_.get();
    item.draws.push_back({0, gpuBox_->IndexCount(), material});
    item.localToWorld = model;
    // The box runs from 0 to 2 on each axis, so two opposite corners give the world bounds. This
    // holds for moves and positive scales; a rotation would need the other corners as well.
    item.worldMin = glm::vec3(model * glm::vec4(0, 0, 0, 1));
    item.worldMax = glm::vec3(model * glm::vec4(2, 2, 2, 1));
    return item;
  }

  er::Image Draw(const er::CameraView& view, std::span<const er::RenderItem> items,
                 const er::RenderSettings& settings, const er::DirectionalLight& light = {}) {
    renderer_->BeginFrame();
    renderer_->RenderView(view, items, light, settings);
    return backend_->ReadPixels();
  }

  VoxelBox box_{2.0f, kFaceColors};
  std::unique_ptr<er::RenderBackend> backend_;
  std::unique_ptr<er::FrameRenderer> renderer_;
  std::unique_ptr<er::GpuMesh> gpuBox_;
};

// Seen from in front, above and to the right (+x, +y, -z): the -z face lies on the left, the
// +x face on the right and the top face above them. A mirrored frame swaps left and right; a
// wrong winding culls these faces and shows the far ones (other colours) instead.
TEST_F(OffscreenRender, VoxelBoxShowsItsNearFacesInTheirColoursAndBackgroundElsewhere) {
  er::CameraView view = LookingAt({5.0f, 5.0f, -5.0f}, {1.0f, 1.0f, 1.0f});
  er::RenderItem item = BoxItem();
  er::Image image = Draw(view, std::span(&item, 1), Unlit());

  const er::CameraProjection& cam = view.projection;
  glm::vec3 backCentre = cam.WorldToScreenPoint({1.0f, 0.8f, 0.0f});
  glm::vec3 rightCentre = cam.WorldToScreenPoint({2.0f, 0.8f, 1.0f});
  glm::vec3 topCentre = cam.WorldToScreenPoint({1.0f, 2.0f, 1.0f});
  EXPECT_LT(backCentre.x, kWidth / 2.0f) << "the -z face must be left of centre";
  EXPECT_GT(rightCentre.x, kWidth / 2.0f) << "the +x face must be right of centre";
  EXPECT_GT(topCentre.y, backCentre.y) << "the top face must be above the side faces";

  Rgb back = PixelAtScreen(image, backCentre.x, backCentre.y);
  Rgb right = PixelAtScreen(image, rightCentre.x, rightCentre.y);
  Rgb top = PixelAtScreen(image, topCentre.x, topCentre.y);
  EXPECT_TRUE(Near(back, ToRgb(kFaceColors[render_test::kBack]))) << Str(back);
  EXPECT_TRUE(Near(right, ToRgb(kFaceColors[render_test::kRight]))) << Str(right);
  EXPECT_TRUE(Near(top, ToRgb(kFaceColors[render_test::kTop]))) << Str(top);

  // The left half of the box's picture is the -z face, the right half the +x face: sample
  // the fixed image positions too, not only ones the projection computed.
  EXPECT_TRUE(Near(PixelAtScreen(image, kWidth * 0.42f, kHeight * 0.40f),
                   ToRgb(kFaceColors[render_test::kBack])));
  EXPECT_TRUE(Near(PixelAtScreen(image, kWidth * 0.58f, kHeight * 0.40f),
                   ToRgb(kFaceColors[render_test::kRight])));
  for (auto [sx, sy] : {std::pair{2.0f, 2.0f},
                        {kWidth - 3.0f, 2.0f},
                        {2.0f, kHeight - 3.0f},
                        {kWidth - 3.0f, kHeight - 3.0f}}) {
    EXPECT_TRUE(Near(PixelAtScreen(image, sx, sy), ToRgb(kBackground)))
        << "corner " << sx << "," << sy;
  }
}

// Straight down the +z axis with the camera's identity rotation: the box's -z face fills the
// middle, something placed at +x shows on the right, at +y on top.
TEST_F(OffscreenRender, IdentityCameraLooksAlongPlusZWithPlusXRightAndPlusYUp) {
  er::CameraView view;
  view.background = kBackground;
  view.projection.SetScreenSize(kWidth, kHeight);
  // Standing at x 1, y 1 puts the box's centre on the view axis, so the middle pixel shows its -z
  // face.
  view.projection.SetPose({1.0f, 1.0f, -8.0f}, glm::quat(1, 0, 0, 0));
  glm::mat4 right = glm::translate(glm::mat4(1.0f), {4.0f, 0.0f, 0.0f});
  glm::mat4 up = glm::translate(glm::mat4(1.0f), {0.0f, 3.0f, 0.0f});
  // Scaling is applied before the move: the second box spans x 4 to 5, with its face centre at
  // (4.5, 0.5, 0), and the third y 3 to 3.5, with its centre at (0.25, 3.25, 0). Those points are
  // sampled below.
  std::vector<er::RenderItem> items = {BoxItem(),
                                       BoxItem(right * glm::scale(glm::mat4(1), glm::vec3(0.5f))),
                                       BoxItem(up * glm::scale(glm::mat4(1), glm::vec3(0.25f)))};
  er::Image image = Draw(view, items, Unlit());
  Rgb red = ToRgb(kFaceColors[render_test::kBack]);
  EXPECT_TRUE(Near(PixelAtScreen(image, kWidth / 2.0f, kHeight / 2.0f), red));
  glm::vec3 r = view.projection.WorldToScreenPoint({4.5f, 0.5f, 0.0f});
  glm::vec3 u = view.projection.WorldToScreenPoint({0.25f, 3.25f, 0.0f});
  EXPECT_GT(r.x, kWidth * 0.75f);
  EXPECT_GT(u.y, kHeight * 0.7f);
  EXPECT_TRUE(Near(PixelAtScreen(image, r.x, r.y), red)) << Str(PixelAtScreen(image, r.x, r.y));
  EXPECT_TRUE(Near(PixelAtScreen(image, u.x, u.y), red)) << Str(PixelAtScreen(image, u.x, u.y));
  EXPECT_TRUE(Near(PixelAtScreen(image, kWidth * 0.1f, kHeight * 0.5f), ToRgb(kBackground)));
}

TEST_F(OffscreenRender, DirectionalLightFromAboveBrightensTheTopAgainstAmbientSides) {
  er::RenderSettings settings;
  settings.ambientMode = er::AmbientMode::Flat;
  settings.ambientSkyColor = {0.25f, 0.25f, 0.25f, 1.0f};
  er::DirectionalLight sun;
  sun.enabled = true;
  // The direction is the way the light travels, here straight down, so the top faces it fully
  // while the sides are at right angles to it and get ambient only.
  sun.direction = {0.0f, -1.0f, 0.0f};
  sun.intensity = 0.5f;
  std::array<glm::vec4, 6> grey;
  grey.fill(glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
  VoxelBox greyBox(2.0f, grey);
  auto mesh = backend_->UploadMesh(greyBox.Geometry());
  er::RenderItem item = BoxItem();
  // Swaps in the grey mesh; the draw range taken from the coloured box still fits, as both boxes
  // have the same index count.
  item.mesh = mesh.get();
  er::CameraView view = LookingAt({5.0f, 5.0f, -5.0f}, {1.0f, 1.0f, 1.0f});
  er::Image image = Draw(view, std::span(&item, 1), settings, sun);
  glm::vec3 top = view.projection.WorldToScreenPoint({1.0f, 2.0f, 1.0f});
  glm::vec3 side = view.projection.WorldToScreenPoint({1.0f, 0.8f, 0.0f});
  // 0.8 x (0.25 + 0.5) on top, 0.8 x 0.25 on the sides.
  EXPECT_TRUE(Near(PixelAtScreen(image, top.x, top.y), {153, 153, 153}));
  EXPECT_TRUE(Near(PixelAtScreen(image, side.x, side.y), {51, 51, 51}));
}

TEST_F(OffscreenRender, MaterialColourMultipliesAndBlendTintReplaces) {
  er::CameraView view = LookingAt({5.0f, 5.0f, -5.0f}, {1.0f, 1.0f, 1.0f});
  glm::vec3 top = view.projection.WorldToScreenPoint({1.0f, 2.0f, 1.0f});
  er::Material material;
  // The top face is (0, 1, 0), so halving red changes nothing and green stays 255; halving green
  // next gives 127.5, expected as 128 within the tolerance.
  material.SetColor("_Color", {0.5f, 1.0f, 1.0f, 1.0f});
  er::RenderItem item = BoxItem(glm::mat4(1.0f), &material);
  EXPECT_TRUE(
      Near(PixelAtScreen(Draw(view, std::span(&item, 1), Unlit()), top.x, top.y), {0, 255, 0}));
  material.SetColor("_Color", {1.0f, 0.5f, 1.0f, 1.0f});
  EXPECT_TRUE(
      Near(PixelAtScreen(Draw(view, std::span(&item, 1), Unlit()), top.x, top.y), {0, 128, 0}));
  // At 1 the blend shows the tint colour alone: white appears although vertex colour and _Color
  // would give (0, 128, 0).
  material.SetFloat("_BlendTint", 1.0f);
  material.SetColor("_TintColor", {1.0f, 1.0f, 1.0f, 1.0f});
  EXPECT_TRUE(
      Near(PixelAtScreen(Draw(view, std::span(&item, 1), Unlit()), top.x, top.y), {255, 255, 255}));
}

TEST_F(OffscreenRender, CountsDrawCallsAndTrianglesAndCullsWhatIsBehind) {
  er::CameraView view = LookingAt({1.0f, 1.0f, -8.0f}, {1.0f, 1.0f, 0.0f});
  // The second box lies at z -20 to -18, behind the camera at z -8 that looks along +z, so it is
  // the one culled.
  std::vector<er::RenderItem> items = {
      BoxItem(), BoxItem(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -20.0f}))};
  items[0].draws.push_back({0, 6, nullptr});  // a second sub-mesh of two triangles
  std::vector<bool> visible;
  renderer_->BeginFrame();
  renderer_->RenderView(view, items, {}, Unlit(), &visible);
  EXPECT_EQ(renderer_->Stats().drawCalls, 2);
  EXPECT_EQ(renderer_->Stats().triangles, 12 + 2);
  EXPECT_EQ(renderer_->Stats().culledRenderers, 1);
  EXPECT_EQ(visible, (std::vector<bool>{true, false}));
  // A culling mask without the item's layer hides it too.
  view.cullingMask = ~(1 << 3);
  items[0].layer = 3;
  // Begins a new frame, so the two draws counted in the one before do not carry over into the 0
  // expected below.
  renderer_->BeginFrame();
  renderer_->RenderView(view, items, {}, Unlit(), &visible);
  EXPECT_EQ(renderer_->Stats().drawCalls, 0);
}

TEST_F(OffscreenRender, ScreenshotWritesAReadablePng) {
  er::CameraView view = LookingAt({5.0f, 5.0f, -5.0f}, {1.0f, 1.0f, 1.0f});
  er::RenderItem item = BoxItem();
  er::Image image = Draw(view, std::span(&item, 1), Unlit());
  auto path = std::filesystem::temp_directory_path() / "tarnwell_render_test.png";
  er::WritePng(image, path.string());
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char magic[8] = {};
  EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
  std::fclose(f);
  // Bytes 1 to 3 of the PNG signature spell these letters; byte 0 is not a printable character.
  EXPECT_EQ(magic[1], 'P');
  EXPECT_EQ(magic[2], 'N');
  EXPECT_EQ(magic[3], 'G');
  // The file stays only if the variable is set, whatever its value, which allows looking at the
  // picture after a run.
  if (std::getenv("TARNWELL_KEEP_TEST_PNG") == nullptr) std::filesystem::remove(path);
  EXPECT_THROW(er::WritePng(image, "/nonexistent-dir/x.png"), std::runtime_error);
}

}  // namespace
