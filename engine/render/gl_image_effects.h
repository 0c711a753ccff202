#pragma once

#include <memory>

#include "engine/render/backend.h"

// Internal to engine/render: render targets and blits of the GL backend.
namespace engine::render {

class GlImageEffects {
 public:
  // Needs the backend's context current.
  GlImageEffects();
  ~GlImageEffects();
  GlImageEffects(const GlImageEffects&) = delete;
  GlImageEffects& operator=(const GlImageEffects&) = delete;

  std::unique_ptr<GpuRenderTarget> CreateRenderTarget(const RenderTextureDescriptor& descriptor,
                                                      FilterMode filter);
  void SetRenderTarget(GpuRenderTarget* target) { target_ = target; }
  // The framebuffer views draw into now: the target's, or `screen`.
  unsigned Framebuffer(unsigned screen) const;
  void Blit(const GpuRenderTarget& source, GpuRenderTarget* destination, const Material* material,
            int pass, unsigned screen, int screenWidth, int screenHeight);

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  GpuRenderTarget* target_ = nullptr;
  unsigned copyProgram_ = 0;
  unsigned blurProgram_ = 0;
  int blurStep_ = -1;
  unsigned vao_ = 0;
};

}  // namespace engine::render
