#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/frame_renderer.h"
#include "engine/render/image.h"
#include "engine/render/image_effect.h"
#include "engine/scene/object.h"
#include "engine/scene/player_loop.h"

namespace engine::scene {
class World;
}

namespace engine::render {

class Renderer;
class RenderBackend;

// Counters summed over every frame rendered so far.
struct RenderTotals {
  std::int64_t frames = 0;
  std::int64_t drawCalls = 0;
  std::int64_t triangles = 0;
  std::int64_t uiDrawCalls = 0;
  double UiDrawCallsPerFrame() const {
    return frames > 0 ? double(uiDrawCalls) / double(frames) : 0;
  }
  double DrawCallsPerFrame() const { return frames > 0 ? double(drawCalls) / double(frames) : 0; }
  double TrianglesPerFrame() const { return frames > 0 ? double(triangles) / double(frames) : 0; }
};

// The render phase of a world: each frame every enabled camera (by depth) draws the enabled
// mesh renderers it sees, lit by the brightest directional light and the global render
// settings. Renderers hear when they become visible or invisible. A camera with enabled image
// effects on its object renders into a temporary image that the effects carry to the screen.
// Presenting the frame on a window is the caller's (after the world's frame).
class RenderSystem {
 public:
  RenderSystem(scene::World& world, RenderBackend& backend);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // What the render phase runs; callable directly when no frame driver runs.
  void RenderFrame();

  const FrameStats& LastFrame() const { return renderer_.Stats(); }
  const RenderTotals& Totals() const { return totals_; }
  // The pixels of the frame rendered last.
  Image Capture();
  RenderBackend& Backend() { return backend_; }
  // The temporaries and blits image effects use.
  Graphics& GetGraphics() { return graphics_; }

 private:
  // Adds a render item per enabled particle renderer with live particles.
  void GatherParticles(std::vector<RenderItem>& items, std::vector<scene::Ref<Renderer>>& owners);
  // Renders the camera into a temporary and runs its effects over it onto the screen.
  void RenderThroughEffects(const CameraView& view, const std::vector<ImageEffect*>& effects,
                            std::span<const RenderItem> items, const DirectionalLight& light,
                            const RenderSettings& settings, std::vector<bool>& seen);
  // Adds a render item per enabled line renderer with at least one segment.
  void GatherLines(std::vector<RenderItem>& items, std::vector<scene::Ref<Renderer>>& owners);

  scene::World& world_;
  RenderBackend& backend_;
  FrameRenderer renderer_;
  Graphics graphics_;
  RenderTotals totals_;
  std::vector<scene::Ref<Renderer>> visible_;
  std::vector<std::vector<MeshInstance>> particleInstances_;  // kept between frames for reuse
  scene::PhaseRegistration registration_;
};

}  // namespace engine::render
