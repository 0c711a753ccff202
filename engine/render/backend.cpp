#include "engine/render/backend.h"

#include <atomic>

namespace engine::render {

RenderBackend::RenderBackend() {
  static std::atomic<std::uint64_t> next{1};
  serial_ = next.fetch_add(1);
}

}  // namespace engine::render
