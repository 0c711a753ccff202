#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/projection.h"
#include "engine/scene/object.h"

namespace engine::scene {
class World;
}

namespace engine::render {

// A texture living in the backend.
class GpuTexture {
 public:
  virtual ~GpuTexture() = default;
};

// An RGBA8 picture that draws can sample. Pixels stay on the CPU; the GPU copy is made on first
// use and later changes go up as region updates.
class Texture2D final : public scene::Object {
 public:
  Texture2D(int width, int height);
  explicit Texture2D(Image image);

  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  const Image& Pixels() const { return image_; }
  // Alpha 0..1 of the pixel at (x, y) counted from the bottom row; 0 outside.
  float AlphaAt(int x, int y) const;

  // Copies `rgba` (width x height, top row first) into the region whose top-left pixel is
  // (x, y) counted from the top.
  void SetPixels(int x, int y, int width, int height, const std::uint8_t* rgba);
  // Grows the texture, keeping its pixels at the top-left; the next upload is a whole one.
  void Resize(int width, int height);

  // Regions changed since `version`; empty with `whole` set when a full upload is needed.
  std::uint64_t Version() const { return version_; }
  struct Region {
    RectInt rect;  // top-left origin
    std::uint64_t version;
  };
  const std::vector<Region>& Regions() const { return regions_; }
  std::uint64_t WholeVersion() const { return wholeVersion_; }
  std::shared_ptr<void>& BackendCache() { return backendCache_; }

 private:
  Image image_;
  std::uint64_t version_ = 1;
  std::uint64_t wholeVersion_ = 1;
  std::vector<Region> regions_;
  std::shared_ptr<void> backendCache_;
};

// Reads a PNG file; throws std::runtime_error naming it when it does not decode.
Image ReadPng(const std::string& path);

// Makes the world load Texture2D resources from .png files.
void InstallTextureLoader(scene::World& world);

}  // namespace engine::render
