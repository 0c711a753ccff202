#include "engine/render/renderer.h"

#include "engine/render/frustum.h"
#include "engine/render/render_settings.h"

namespace engine::render {

void Renderer::BeginFrame() {
  stats_ = FrameStats{};
}

namespace {
bool InMask(int mask, int layer) {
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(mask) & (1u << static_cast<unsigned>(layer))) != 0;
}
}  // namespace

void Renderer::RenderView(const CameraView& camera, std::span<const RenderItem> items,
                          const DirectionalLight& light, const RenderSettings& settings,
                          std::vector<bool>* visible) {
  ViewSetup view;
  view.viewProjection = camera.projection.viewProjectionMatrix();
  view.cameraPosition = camera.projection.position();
  view.viewport = camera.projection.pixelRect();
  view.clearColor = camera.clearFlags == CameraClearFlags::SolidColor ||
                    camera.clearFlags == CameraClearFlags::Skybox;
  view.clearDepth = camera.clearFlags != CameraClearFlags::Nothing;
  view.background = camera.clearFlags == CameraClearFlags::Skybox && settings.skybox
                        ? settings.skybox->color()
                        : camera.background;
  view.light = light;
  backend_.BeginView(view, settings);

  Frustum frustum(view.viewProjection);
  if (visible != nullptr) visible->assign(items.size(), false);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const RenderItem& item = items[i];
    if (item.mesh == nullptr || !InMask(camera.cullingMask, item.layer)) continue;
    if (!frustum.Intersects(item.worldMin, item.worldMax)) {
      ++stats_.culledRenderers;
      continue;
    }
    ++stats_.visibleRenderers;
    if (visible != nullptr) (*visible)[i] = true;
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
