/*
 * Turns a camera view and a list of render items into backend draw calls, and uploads meshes and
 * textures when their GPU copies are out of date. Prepare() on a mesh yields the kind of pointer a
 * RenderItem needs; RenderView() then culls and draws for one camera, and RenderOverlays() draws
 * the 2D batches. The drawing methods add up in stats_, so BeginFrame() belongs before the first
 * view of a frame and not between cameras.
 */
#include "engine/render/frame_renderer.h"

#include "engine/render/draw_list_2d.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"

namespace engine::render {

void FrameRenderer::BeginFrame() {
  stats_ = FrameStats{};
}

namespace {

// Kept in the mesh's BackendCache(). An entry is reused only if both numbers match: the serial
// ties it to the backend that made it, the version to the mesh contents that were uploaded.
struct CachedGpuMesh {
  std::uint64_t backendSerial = 0;
  std::uint64_t meshVersion = 0;
  std::unique_ptr<GpuMesh> gpu;
};

struct CachedGpuTexture {
  std::uint64_t backendSerial = 0;
  std::uint64_t version = 0;
  std::unique_ptr<GpuTexture> gpu;
};

// Mask 5 has bits 0 and 2 set, so layer 2 passes and layer 1 does not; -1 passes layers 0 to 31.
// The range check comes first because shifting by 32 or more is undefined.
bool InMask(int mask, int layer) {
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(mask) & (1u << static_cast<unsigned>(layer))) != 0;
}
}  // namespace

const GpuMesh* FrameRenderer::Prepare(Mesh& mesh) {
  // static_pointer_cast does not check the type, so nothing but a CachedGpuMesh may be stored in a
  // mesh's cache.
  auto cached = std::static_pointer_cast<CachedGpuMesh>(mesh.BackendCache());
  if (cached && cached->backendSerial == backend_.Serial() &&
      cached->meshVersion == mesh.Version()) {
    return cached->gpu.get();
  }
  if (mesh.Indices().empty() || mesh.VertexCount() == 0) {
    mesh.BackendCache().reset();
    return nullptr;
  }
  auto fresh = std::make_shared<CachedGpuMesh>();
  fresh->backendSerial = backend_.Serial();
  fresh->meshVersion = mesh.Version();
  fresh->gpu = backend_.UploadMesh(
      MeshGeometry{mesh.Vertices(), mesh.Normals(), mesh.Colors(), mesh.Indices()});
  mesh.BackendCache() = fresh;
  return fresh->gpu.get();
}

void FrameRenderer::DrawInstances(const RenderItem& item) {
  const auto copies = static_cast<std::int64_t>(item.instances.size());
  for (const SubMeshDraw& draw : item.draws) {
    if (draw.indexCount == 0) continue;
    InstancedDrawCommand command;
    command.mesh = item.mesh;
    command.indexStart = draw.indexStart;
    command.indexCount = draw.indexCount;
    command.model = item.localToWorld;
    command.material = draw.material;
    command.instances = item.instances;
    backend_.DrawInstanced(command);
    ++stats_.drawCalls;
    // A draw of 36 indices with 10 copies adds 1 draw call, 120 triangles and 10 instances.
    stats_.triangles += draw.indexCount / 3 * copies;
    stats_.instances += copies;
  }
}

void FrameRenderer::RenderView(const CameraView& camera, std::span<const RenderItem> items,
                               const DirectionalLight& light, const RenderSettings& settings,
                               std::vector<bool>* visible) {
  ViewSetup view;
  view.viewProjection = camera.projection.ViewProjectionMatrix();
  view.cameraPosition = camera.projection.Position();
  view.viewport = camera.projection.GetPixelRect();
  // Skybox and SolidColor clear colour and depth, Depth clears depth alone, and Nothing clears
  // neither.
  view.clearColor = camera.clearFlags == CameraClearFlags::SolidColor ||
                    camera.clearFlags == CameraClearFlags::Skybox;
  view.clearDepth = camera.clearFlags != CameraClearFlags::Nothing;
  view.background = camera.clearFlags == CameraClearFlags::Skybox && settings.skybox
                        ? settings.skybox->GetColor()
                        : camera.background;
  view.light = light;
  backend_.BeginView(view, settings);

  Frustum frustum(view.viewProjection);
  if (visible != nullptr) visible->assign(items.size(), false);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const RenderItem& item = items[i];
    // Items skipped here count as neither visible nor culled.
    if (item.mesh == nullptr || !InMask(camera.cullingMask, item.layer)) continue;
    // One test covers the whole item, so with instances the bounds must enclose all copies, or
    // copies in view could vanish.
    if (!frustum.Intersects(item.worldMin, item.worldMax)) {
      ++stats_.culledRenderers;
      continue;
    }
    ++stats_.visibleRenderers;
    if (visible != nullptr) (*visible)[i] = true;
    if (!item.instances.empty()) {
      DrawInstances(item);
      continue;
    }
    for (const SubMeshDraw& draw : item.draws) {
      if (draw.indexCount == 0) continue;
      DrawCommand command;
      command.mesh = item.mesh;
      command.indexStart = draw.indexStart;
      command.indexCount = draw.indexCount;
      command.model = item.localToWorld;
      command.material = draw.material;
      backend_.Draw(command);
      ++stats_.drawCalls;
      stats_.triangles += draw.indexCount / 3;
    }
  }
}

}  // namespace engine::render

namespace engine::render {

const GpuTexture* FrameRenderer::Prepare(Texture2D& texture) {
  auto cached = std::static_pointer_cast<CachedGpuTexture>(texture.BackendCache());
  // A different backend or a change to the whole texture since the last upload calls for a new GPU
  // texture; smaller changes go by region below.
  if (!cached || cached->backendSerial != backend_.Serial() ||
      cached->version < texture.WholeVersion()) {
    cached = std::make_shared<CachedGpuTexture>();
    cached->backendSerial = backend_.Serial();
    cached->gpu = backend_.CreateTexture(texture.Pixels());
    cached->version = texture.Version();
    texture.BackendCache() = cached;
    return cached->gpu.get();
  }
  if (cached->version != texture.Version()) {
    for (const auto& region : texture.Regions()) {
      // With the copy at version 5 and regions at 4, 6 and 7, the last two are uploaded.
      if (region.version > cached->version) {
        backend_.UpdateTexture(*cached->gpu, texture.Pixels(), region.rect);
      }
    }
    cached->version = texture.Version();
  }
  return cached->gpu.get();
}

void FrameRenderer::RenderOverlays(const scene::World& world) {
  const Overlays* overlays = Overlays::Find(world);
  if (!overlays) return;
  std::vector<OverlayBatch> batches;
  for (OverlaySource* source : overlays->Sources()) {
    source->CollectOverlays(backend_.Width(), backend_.Height(), batches);
  }
  std::vector<const GpuTexture*> textures;
  for (const OverlayBatch& batch : batches) {
    if (!batch.list || batch.list->commands.empty()) continue;
    textures.clear();
    for (const DrawCommand2D& c : batch.list->commands) {
      // An untextured command still adds a null entry, which keeps textures in step with the
      // batch's commands.
      textures.push_back(c.texture ? Prepare(*c.texture) : nullptr);
    }
    backend_.Draw2D(*batch.list, textures, batch.viewProjection, batch.depthTest);
    stats_.uiDrawCalls += static_cast<int>(batch.list->commands.size());
  }
}

}  // namespace engine::render
