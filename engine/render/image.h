#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace engine::render {

// 8-bit RGBA pixels, top row first (the order image files use).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

  bool Empty() const { return width <= 0 || height <= 0; }
  // Pixel at column x of row y counted from the top.
  const std::uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  }
  std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
  void Fill(const Color& c);
};

// Writes the image as a PNG file. Throws std::runtime_error naming the path when it cannot.
void WritePng(const Image& image, const std::string& path);

}  // namespace engine::render
