#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/backend.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "tests/offscreen.h"
#include "voxels/engine/jobs/voxel_mesher.h"
#include "voxels/engine/voxel_descriptor.h"

namespace er = engine::render;
namespace ve = quillast::voxel_engine;

// The voxel mesher's own output drawn by the renderer: its outward winding must be the one the
// renderer keeps, or the near faces vanish and the far ones (unlit from inside) show instead.
TEST(VoxelMeshRender, MesherBoxShowsItsLitNearFacesWhereTheyBelong) {
  constexpr int kW = 160, kH = 120, kN = 2;
  std::vector<int32_t> cells(kN * kN * kN, ve::VoxelDescriptor::Make(200, 200, 200));
  er::MeshData data;
  ve::jobs::GenerateVoxelMesh(cells, kN, kN, kN, data);
  er::Mesh mesh("box");
  mesh.ApplyAndDisposeWritableMeshData(data);
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  ASSERT_EQ(mesh.Indices().size(), 36u);

  auto backend = tarnwell::tests::OffscreenBackend(kW, kH);
  ASSERT_TRUE(backend);
  er::FrameRenderer renderer(*backend);
  er::RenderItem item;
  item.mesh = renderer.Prepare(mesh);
  item.draws = {{0, static_cast<std::uint32_t>(mesh.Indices().size()), nullptr}};
  item.worldMin = mesh.GetBounds().Min();
  item.worldMax = mesh.GetBounds().Max();

  er::CameraView view;
  view.background = {0, 0, 0, 1};
  view.projection.SetScreenSize(kW, kH);
  glm::vec3 eye{5, 5, -5}, centre{1, 1, 1};
  view.projection.SetPose(eye, glm::quatLookAtLH(glm::normalize(centre - eye), {0, 1, 0}));
  er::RenderSettings settings;
  settings.ambientMode = er::AmbientMode::Flat;
  settings.ambientSkyColor = {0.1f, 0.1f, 0.1f, 1};
  er::DirectionalLight light;
  light.enabled = true;
  // Travels down, toward +z and -x: the top is lit most, then the -z face, then the +x face.
  light.direction = -glm::normalize(glm::vec3(0.3f, 1.0f, -0.6f));
  renderer.BeginFrame();
  renderer.RenderView(view, std::span(&item, 1), light, settings);
  er::Image image = backend->ReadPixels();
  EXPECT_EQ(renderer.Stats().triangles, 12);

  auto grey = [&](glm::vec3 world) {
    glm::vec3 s = view.projection.WorldToScreenPoint(world);
    return static_cast<int>(image.At(static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y))[0]);
  };
  glm::vec3 toLight = glm::normalize(glm::vec3(0.3f, 1.0f, -0.6f));
  auto expected = [&](glm::vec3 n) {
    return static_cast<int>((200.0f / 255.0f) * (0.1f + std::max(0.0f, glm::dot(n, toLight))) *
                            255.0f);
  };
  EXPECT_NEAR(grey({1, 2, 1}), expected({0, 1, 0}), 3) << "top";
  EXPECT_NEAR(grey({1, 0.8f, 0}), expected({0, 0, -1}), 3) << "-z face";
  EXPECT_NEAR(grey({2, 0.8f, 1}), expected({1, 0, 0}), 3) << "+x face";
  EXPECT_LT(view.projection.WorldToScreenPoint({1, 0.8f, 0}).x, kW / 2.0f);
  EXPECT_EQ(image.At(2, 2)[0], 0) << "background";
}
