#pragma once

#include <memory>
#include <vector>

#include "engine/render/backend.h"

namespace engine::render {

class Material;

// A colour image the backend renders into: a camera's picture, or a temporary of an effect.
class RenderTexture {
 public:
  explicit RenderTexture(std::unique_ptr<GpuRenderTarget> target) : target_(std::move(target)) {}
  const RenderTextureDescriptor& Descriptor() const { return target_->Descriptor(); }
  int Width() const { return Descriptor().width; }
  int Height() const { return Descriptor().height; }
  FilterMode Filter() const { return target_->Filter(); }
  GpuRenderTarget& Target() const { return *target_; }
  // Says its contents are no longer needed (a hint; nothing is read back).
  void DiscardContents() {}

 private:
  std::unique_ptr<GpuRenderTarget> target_;
};

// What an image effect works with while the engine calls it: temporary images and blits on the
// frame's backend. Temporaries are kept between frames and handed out again by descriptor.
class Graphics {
 public:
  explicit Graphics(RenderBackend& backend) : backend_(backend) {}
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // A free temporary of that description (sizes below 1 count as 1), made when none is free.
  RenderTexture* GetTemporary(const RenderTextureDescriptor& descriptor,
                              FilterMode filter = FilterMode::Bilinear);
  void ReleaseTemporary(RenderTexture* texture);
  // Temporaries handed out and not released.
  int ActiveTemporaries() const;
  // Frees the kept temporaries that nobody took this frame.
  void EndFrame();

  // Copies `source` stretched over `destination` (null: the screen).
  void Blit(const RenderTexture& source, RenderTexture* destination);
  // Draws `source` over `destination` through the pass of the material's shader.
  void Blit(const RenderTexture& source, RenderTexture* destination, const Material& material,
            int pass);

  RenderBackend& Backend() { return backend_; }

 private:
  struct Slot {
    std::unique_ptr<RenderTexture> texture;
    bool inUse = false;
    bool takenThisFrame = false;
  };
  RenderBackend& backend_;
  std::vector<Slot> slots_;
};

// A component on a camera's object that post-processes the camera's picture: the engine renders
// the camera into `source` and calls the enabled effects in component order, the last one writing
// to the screen (`destination` null). An effect must write its destination.
class ImageEffect {
 public:
  virtual ~ImageEffect() = default;
  virtual void OnRenderImage(Graphics& graphics, RenderTexture& source,
                             RenderTexture* destination) = 0;
};

}  // namespace engine::render
