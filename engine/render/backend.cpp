/*
 * Numbers each backend and supplies the default render target, which holds just a descriptor and a
 * filter.
 */
#include "engine/render/backend.h"

#include <algorithm>
#include <atomic>

namespace engine::render {

RenderBackend::RenderBackend() {
  static std::atomic<std::uint64_t> next{1};
  // fetch_add returns the old value, so the first backend gets 1.
  serial_ = next.fetch_add(1);
}

std::unique_ptr<GpuRenderTarget> RenderBackend::CreateRenderTarget(
    const RenderTextureDescriptor& descriptor, FilterMode filter) {
  RenderTextureDescriptor d = descriptor;
  d.width = std::max(1, d.width);
  d.height = std::max(1, d.height);
  return std::make_unique<GpuRenderTarget>(d, filter);
}

}  // namespace engine::render
