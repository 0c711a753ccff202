#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/backend.h"
#include "engine/render/color.h"
#include "engine/render/projection.h"

namespace engine::scene {
class World;
}

namespace engine::render {

class Material;
class Mesh;
class Texture2D;
struct RenderSettings;

enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// One camera's view of the frame.
struct CameraView {
  CameraProjection projection;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color background{0.19f, 0.30f, 0.47f, 1.0f};
  int cullingMask = -1;  // layers drawn, one bit per layer
};

// One draw of a sub-mesh with a material.
struct SubMeshDraw {
  std::uint32_t indexStart = 0;
  std::uint32_t indexCount = 0;
  const Material* material = nullptr;
};

// One renderer's contribution: a mesh on the GPU, its world matrix and world bounds. With
// instances, each sub-mesh draw puts all of them in one instanced call.
struct RenderItem {
  const GpuMesh* mesh = nullptr;
  std::vector<SubMeshDraw> draws;
  glm::mat4 localToWorld{1.0f};
  glm::vec3 worldMin{0.0f};
  glm::vec3 worldMax{0.0f};
  int layer = 0;
  std::span<const MeshInstance> instances;
};

// Draw calls and triangles of one frame, over every camera that rendered.
struct FrameStats {
  int drawCalls = 0;
  std::int64_t triangles = 0;
  int visibleRenderers = 0;
  int culledRenderers = 0;
  std::int64_t instances = 0;  // mesh copies drawn by instanced calls
  int uiDrawCalls = 0;  // 2D overlay commands, counted apart from drawCalls
};

// Culls and draws render items for cameras and keeps the frame's counters.
class FrameRenderer {
 public:
  explicit FrameRenderer(RenderBackend& backend) : backend_(backend) {}

  RenderBackend& Backend() { return backend_; }
  // The mesh's GPU copy, uploaded again when the mesh changed since; null for an empty mesh.
  // The copy is cached on the mesh and dies with it.
  const GpuMesh* Prepare(Mesh& mesh);
  // Starts counting a new frame.
  void BeginFrame();
  // Draws the items the camera sees (inside its frustum and culling mask). When `visible` is
  // given it receives, per item, whether the item was drawn.
  void RenderView(const CameraView& camera, std::span<const RenderItem> items,
                  const DirectionalLight& light, const RenderSettings& settings,
                  std::vector<bool>* visible = nullptr);
  // The texture's GPU copy, brought up to date (whole or by the regions changed since).
  const GpuTexture* Prepare(Texture2D& texture);
  // Draws the overlay sources' 2D batches of the world over the frame.
  void RenderOverlays(const scene::World& world);
  const FrameStats& Stats() const { return stats_; }

 private:
  void DrawInstances(const RenderItem& item);

  RenderBackend& backend_;
  FrameStats stats_;
};

}  // namespace engine::render
