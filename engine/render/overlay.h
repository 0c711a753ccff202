#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/scene/object.h"

namespace engine::scene {
class World;
}

namespace engine::render {

class DrawList2D;

// A batch of 2D triangles drawn after the cameras: screen-space overlays with an orthographic
// projection in pixels, world-space canvases with their camera's projection.
struct OverlayBatch {
  const DrawList2D* list = nullptr;
  glm::mat4 viewProjection{1.0f};
  bool depthTest = false;
};

// Something that draws 2D batches (the UI), asked once per rendered frame, in order.
class OverlaySource {
 public:
  virtual ~OverlaySource() = default;
  virtual void CollectOverlays(int screenWidth, int screenHeight,
                               std::vector<OverlayBatch>& out) = 0;
};

// The overlay sources of one world; the render system draws what they give after its cameras.
class Overlays final : public scene::Object {
 public:
  static Overlays& For(scene::World& world);
  static Overlays* Find(const scene::World& world);
  explicit Overlays(scene::World& world);
  ~Overlays() override;

  void Add(OverlaySource* source);
  void Remove(OverlaySource* source);
  const std::vector<OverlaySource*>& Sources() const { return sources_; }

 private:
  const scene::World* world_;
  std::vector<OverlaySource*> sources_;
};

}  // namespace engine::render
