/*
 * Runs whole frames against a small offscreen target and judges them by the centre pixel, the
 * frame counters and the visibility callbacks. World::Tick drives the fixture tests: the
 * RenderSystem built on the world draws during the tick and Centre() then reads the result back,
 * so a scene change shows only after another tick. The fixture puts a red box before a camera that
 * clears to black, under white flat ambient light that shows the box in its full colour. The last
 * test needs no fixture, since it inspects a line's ribbon mesh directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "tests/engine/render/voxel_box.h"
#include "tests/offscreen.h"

namespace er = engine::render;
namespace es = engine::scene;

namespace {

class Watcher final : public es::Component, public er::VisibilityListener {
 public:
  int visible = 0, invisible = 0;
  void OnBecameVisible() override { ++visible; }
  void OnBecameInvisible() override { ++invisible; }
};

// The box spans 0 to 2 on each axis with one colour on all six faces, so the camera at (1, 1, -8)
// looks at the middle of its z = 0 face. Normals are computed here because VoxelBox supplies none,
// and the light test depends on them.
std::shared_ptr<er::Mesh> BoxMesh(glm::vec4 colour) {
  std::array<glm::vec4, 6> colours;
  colours.fill(colour);
  render_test::VoxelBox box(2.0f, colours);
  auto mesh = std::make_shared<er::Mesh>("box");
  mesh->SetVertices(box.positions);
  mesh->SetColors(box.colors);
  mesh->SetTriangles(box.indices);
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

class RenderComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    // The active settings are shared between tests, so they are copied before the first change and
    // put back in TearDown; otherwise one test's ambient light would carry over to the next.
    saved_ = er::RenderSettings::Active();
    er::RenderSettings& s = er::RenderSettings::Active();
    s.ambientMode = er::AmbientMode::Flat;
    s.ambientSkyColor = er::Color::White();
    backend_ = tarnwell::tests::OffscreenBackend(96, 64);
    ASSERT_TRUE(backend_);
    system_ = std::make_unique<er::RenderSystem>(world_, *backend_);
    camera_ = es::GameObject::Create(world_, "Main Camera");
    camera_->SetTag("MainCamera");
    cam_ = camera_->AddComponent<er::Camera>();
    cam_->SetClearFlags(er::CameraClearFlags::SolidColor);
    cam_->SetBackgroundColor(er::Color::Black());
    camera_->GetTransform().SetPosition({1, 1, -8});
    box_ = es::GameObject::Create(world_, "Box");
    box_->AddComponent<er::MeshFilter>()->SetSharedMesh(BoxMesh({1, 0, 0, 1}));
    renderer_ = box_->AddComponent<er::MeshRenderer>();
  }
  void TearDown() override { er::RenderSettings::Active() = saved_; }

  std::array<int, 3> Centre() {
    er::Image image = system_->Capture();
    const std::uint8_t* p = image.At(image.width / 2, image.height / 2);
    return {p[0], p[1], p[2]};
  }

  er::RenderSettings saved_;
  // Members are destroyed in reverse order, so the system goes before the backend and the world it
  // was built on. Keep this order.
  es::World world_;
  std::unique_ptr<er::RenderBackend> backend_;
  std::unique_ptr<er::RenderSystem> system_;
  es::Ref<es::GameObject> camera_, box_;
  es::Ref<er::Camera> cam_;
  es::Ref<er::MeshRenderer> renderer_;
};

TEST_F(RenderComponents, TheRenderPhaseDrawsMeshRenderersThroughTheMainCamera) {
  world_.Tick(1.0 / 60.0);
  EXPECT_EQ(Centre(), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(system_->LastFrame().drawCalls, 1);
  EXPECT_EQ(system_->LastFrame().triangles, 12);
  EXPECT_EQ(er::Camera::Main(world_), cam_);
  EXPECT_EQ(er::Screen::Width(), 96);

  renderer_->SetEnabled(false);
  world_.Tick(1.0 / 60.0);
  EXPECT_EQ(Centre(), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(system_->LastFrame().drawCalls, 0);
  EXPECT_EQ(system_->Totals().frames, 2);
  EXPECT_EQ(system_->Totals().drawCalls, 1);
}

TEST_F(RenderComponents, DirectionalLightShinesAlongItsForward) {
  // With the ambient term black, whatever reaches the pixel comes from the sun.
  er::RenderSettings::Active().ambientSkyColor = er::Color::Black();
  auto sun = es::GameObject::Create(world_, "Sun");
  auto light = sun->AddComponent<er::Light>();
  // Facing +z the light hits the box's -z face, which the camera sees, head on.
  world_.Tick(1.0 / 60.0);
  EXPECT_EQ(Centre(), (std::array<int, 3>{255, 0, 0}));
  sun->GetTransform().SetEulerAngles({0, 180, 0});
  world_.Tick(1.0 / 60.0);
  EXPECT_EQ(Centre(), (std::array<int, 3>{0, 0, 0}));
  light->SetEnabled(false);
  // Turned back to the direction that lit the face, so the black pixel can only be due to the
  // disabled light.
  sun->GetTransform().SetEulerAngles({0, 0, 0});
  world_.Tick(1.0 / 60.0);
  EXPECT_EQ(Centre(), (std::array<int, 3>{0, 0, 0})) << "a disabled light lights nothing";
}

TEST_F(RenderComponents, MaterialInstancesStayOnTheirRenderer) {
  auto shared = std::make_shared<er::Material>("Shared");
  renderer_->SetSharedMaterial(shared);
  // Cloned before GetMaterial() splits off an instance, so both renderers still hold the same
  // pointer.
  auto clone = world_.Instantiate(*box_, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0));
  auto cloneRenderer = clone->GetComponent<er::MeshRenderer>();
  EXPECT_EQ(cloneRenderer->SharedMaterial(), shared) << "copies share the material";

  auto own = renderer_->GetMaterial();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->Name(), "Shared (Instance)");
  EXPECT_EQ(renderer_->GetMaterial(), own) << "one instance per renderer";
  own->SetColor("_Color", {0, 0, 0, 1});
  EXPECT_EQ(shared->GetColor(), er::Color::White());
  // The clone stands in the same place with the white material; left active, it could cover the
  // black box with red.
  clone->SetActive(false);
  world_.Tick(1.0 / 60.0);
  EXPECT_EQ(Centre(), (std::array<int, 3>{0, 0, 0})) << "the instance draws black";
  // Assigning a shared material drops the instance, and white times the red vertex colour gives
  // red again.
  renderer_->SetSharedMaterial(shared);
  EXPECT_FALSE(renderer_->HasInstance());
  world_.Tick(1.0 / 60.0);
  EXPECT_EQ(Centre(), (std::array<int, 3>{255, 0, 0}));
}

TEST_F(RenderComponents, RenderersHearWhenCamerasStartAndStopSeeingThem) {
  auto watcher = box_->AddComponent<Watcher>();
  world_.Tick(1.0 / 60.0);
  EXPECT_TRUE(renderer_->IsVisible());
  EXPECT_EQ(watcher->visible, 1);
  world_.Tick(1.0 / 60.0);
  EXPECT_EQ(watcher->visible, 1) << "told once, not every frame";
  // Half a turn leaves the box behind the camera, so it is culled and the watcher hears its first
  // invisible call.
  camera_->GetTransform().SetEulerAngles({0, 180, 0});
  world_.Tick(1.0 / 60.0);
  EXPECT_FALSE(renderer_->IsVisible());
  EXPECT_EQ(watcher->invisible, 1);
  EXPECT_EQ(system_->LastFrame().culledRenderers, 1);
  // Turning back makes the box visible a second time, so the deactivation below has a change to
  // report.
  camera_->GetTransform().SetEulerAngles({0, 0, 0});
  world_.Tick(1.0 / 60.0);
  box_->SetActive(false);
  world_.Tick(1.0 / 60.0);
  EXPECT_EQ(watcher->visible, 2);
  EXPECT_EQ(watcher->invisible, 2) << "a deactivated renderer is no longer seen";
}

TEST_F(RenderComponents, CameraComponentConvertsAtItsTransformsPose) {
  camera_->GetTransform().SetPosition({0, 0, 0});
  camera_->GetTransform().SetEulerAngles({0, 90, 0});  // looking along +x
  // No frame runs in this test, so the size is set directly; the centre is then (96 / 2, 64 / 2) =
  // (48, 32).
  er::Screen::SetSize(96, 64);
  glm::vec3 s = cam_->WorldToScreenPoint({10, 0, 0});
  EXPECT_NEAR(s.x, 48, 1e-3);
  EXPECT_NEAR(s.y, 32, 1e-3);
  EXPECT_NEAR(s.z, 10, 1e-3);
  EXPECT_LT(cam_->WorldToScreenPoint({10, 0, 3}).x, 48) << "+z is to the left looking along +x";
  er::Ray ray = cam_->ViewportPointToRay({0.5f, 0.5f, 0});
  EXPECT_NEAR(ray.direction.x, 1, 1e-4);
  EXPECT_NEAR(ray.origin.x, cam_->NearClipPlane(), 1e-4);
}

TEST_F(RenderComponents, LineRenderersDrawARibbonThroughTheirLocalPoints) {
  // The box would hide the line, which stands at z = 1, behind the box's z = 0 face.
  renderer_->SetEnabled(false);
  auto lineObject = es::GameObject::Create(world_, "Line");
  lineObject->GetTransform().SetPosition({1, 0, 1});
  auto line = lineObject->AddComponent<er::LineRenderer>();
  // Shifted by the object's position, the middle point lands at (1, 1, 1) on the camera's axis, so
  // the centre pixel falls where the two segments meet.
  const std::vector<glm::vec3> points{{0, -1, 0}, {0, 1, 0}, {0, 3, 0}};
  line->SetPositions(points);
  line->SetStartColor({0, 1, 0, 1});
  line->SetEndColor({0, 1, 0, 1});
  world_.Tick(1.0 / 60.0);
  EXPECT_EQ(Centre(), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(system_->LastFrame().drawCalls, 1);
  EXPECT_EQ(system_->LastFrame().triangles, 8);  // two segments, two faces of two triangles

  line->SetPositionCount(1);  // a single point draws nothing
  world_.Tick(1.0 / 60.0);
  EXPECT_EQ(system_->LastFrame().drawCalls, 0);
}

TEST(LineRendererTest, WidthAndColourRunFromStartToEnd) {
  es::World world;
  auto go = es::GameObject::Create(world, "Line");
  auto line = go->AddComponent<er::LineRenderer>();
  const std::vector<glm::vec3> points{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
  line->SetPositions(points);
  line->SetStartWidth(2.0f);
  line->SetEndWidth(0.0f);
  line->SetStartColor({1, 0, 0, 1});
  line->SetEndColor({0, 0, 1, 0});
  const er::Mesh& mesh = line->RibbonMesh();
  ASSERT_EQ(mesh.VertexCount(), 6);
  // A ground line widens across the object's up axis, so it lies flat.
  EXPECT_EQ(mesh.Vertices()[0], glm::vec3(0, 0, 1));
  EXPECT_EQ(mesh.Vertices()[1], glm::vec3(0, 0, -1));
  // Halfway along, the width is 1, so the vertex sits 0.5 off the line; colour and alpha are mixed
  // half and half too.
  EXPECT_EQ(mesh.Vertices()[2], glm::vec3(2, 0, 0.5f));
  EXPECT_EQ(mesh.Vertices()[4], mesh.Vertices()[5]);  // zero width at the end
  EXPECT_EQ(mesh.Colors()[2], glm::vec4(0.5f, 0, 0.5f, 0.5f));
  EXPECT_EQ(mesh.Colors()[5], glm::vec4(0, 0, 1, 0));
  go->GetTransform().SetPosition({10, 0, 0});
  // The bounds are in world space: x starts at 0 + 10, and z at -1 from the half-width at the
  // start.
  EXPECT_EQ(line->GetBounds().Min(), glm::vec3(10, 0, -1));
  // Three points allow indices 0 to 2; index 3 throws instead of growing the line.
  EXPECT_THROW(line->SetPosition(3, {}), std::out_of_range);
}

}  // namespace
