/*
 * Converts float colours to bytes to fill an image, and writes images as PNG through
 * stb_image_write, whose implementation is compiled into this translation unit.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::render {

namespace {
std::uint8_t ToByte(float v) {
  // Clamping first keeps the product within a byte, and lround rounds to nearest: 0.5 gives 127.5,
  // stored as 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void Image::Fill(const Color& c) {
  const std::uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) std::copy(rgba, rgba + 4, &pixels[i]);
}

void WritePng(const Image& image, const std::string& path) {
  // stbi_write_png gets no buffer length, so the size must match the dimensions before it reads
  // height rows of width * 4 bytes.
  if (image.Empty() ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    throw std::runtime_error("cannot write screenshot '" + path + "': the image is empty");
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                     image.width * 4) == 0) {
    throw std::runtime_error("cannot write screenshot '" + path + "': the file cannot be written");
  }
}

}  // namespace engine::render
