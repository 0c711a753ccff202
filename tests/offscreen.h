#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>

#include "engine/render/backend.h"
#include "engine/render/image.h"

namespace tarnwell::tests {

// An offscreen backend of the given size, or null with the reason recorded as the test's failure
// (a machine without a usable GL driver): callers assert it is there.
inline std::unique_ptr<engine::render::RenderBackend> OffscreenBackend(int width, int height) {
  try {
    return engine::render::CreateOffscreenBackend(width, height);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
    return nullptr;
  }
}

// Captures run top row first; canvases count from the bottom.
inline const std::uint8_t* Pixel(const engine::render::Image& img, int x, int yUp) {
  return img.At(x, img.height - 1 - yUp);
}

}  // namespace tarnwell::tests
