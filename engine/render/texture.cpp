/*
 * Keeps texture pixels on the CPU with a record of what changed, and loads PNG files into
 * textures. Every write raises version_ and either adds a region stamped with it or, when the
 * whole picture must go up again, sets wholeVersion_ to it. Comparing those stamps with an older
 * version shows what changed since.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace engine::render {

namespace {
// Past this many pending regions one whole upload is cheaper.
constexpr std::size_t kMaxRegions = 256;
}  // namespace

Texture2D::Texture2D(int width, int height) : image_(std::max(width, 1), std::max(height, 1)) {}

Texture2D::Texture2D(Image image) : image_(std::move(image)) {}

// Rows are stored top first, so y is flipped: with height 4, y = 0 reads row 3. An alpha byte of
// 51 gives 0.2.
float Texture2D::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return 0.0f;
  return image_.At(x, image_.height - 1 - y)[3] / 255.0f;
}

// `rgba` must be tightly packed, as row r is read from byte r * width * 4. The bounds check comes
// first, so a refused write changes neither pixels nor version.
void Texture2D::SetPixels(int x, int y, int width, int height, const std::uint8_t* rgba) {
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > image_.width ||
      y + height > image_.height) {
    throw std::out_of_range("texture region outside the texture");
  }
  for (int row = 0; row < height; ++row) {
    std::memcpy(image_.At(x, y + row), rgba + static_cast<std::size_t>(row) * width * 4,
                static_cast<std::size_t>(width) * 4);
  }
  ++version_;
  // From version 1, 256 writes reach version 257 with a full list; the next one empties it and
  // sets wholeVersion_ to 258.
  if (regions_.size() >= kMaxRegions) {
    regions_.clear();
    wholeVersion_ = version_;
    return;
  }
  regions_.push_back({RectInt{x, y, width, height}, version_});
}

// Only the overlap of the old and new sizes is copied, so a smaller size crops at the right and
// bottom.
void Texture2D::Resize(int width, int height) {
  Image grown(width, height);
  for (int row = 0; row < std::min(height, image_.height); ++row) {
    std::memcpy(grown.At(0, row), image_.At(0, row),
                static_cast<std::size_t>(std::min(width, image_.width)) * 4);
  }
  image_ = std::move(grown);
  regions_.clear();
  wholeVersion_ = ++version_;
}

Image ReadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image expand any channel layout to RGBA, which matches the four bytes
  // per pixel of Image.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    throw std::runtime_error("cannot read picture '" + path + "': " + stbi_failure_reason());
  }
  Image image(w, h);
  std::memcpy(image.pixels.data(), data, image.pixels.size());
  stbi_image_free(data);
  return image;
}

void InstallTextureLoader(scene::World& world) {
  world.GetResources().RegisterLoader<Texture2D>(
      {".png"}, [](const scene::Resources::LoadRequest& request) -> scene::Ref<scene::Object> {
        auto texture = std::make_unique<Texture2D>(ReadPng(request.file.string()));
        texture->SetName(request.path);
        return request.world.AdoptAsset(std::move(texture));
      });
}

}  // namespace engine::render
