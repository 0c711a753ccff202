#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/object.h"

namespace engine::render {
class Texture2D;
}
namespace engine::scene {
class World;
}

namespace engine::ui {

// A glyph rasterised at one pixel size: its place in the atlas and its metrics in pixels
// (y up from the baseline).
struct Glyph {
  int atlasX = 0, atlasY = 0, width = 0, height = 0;  // atlas pixels, top-left origin
  float offsetX = 0.0f, offsetY = 0.0f;               // bitmap's bottom-left from the pen
  float advance = 0.0f;
};

// A TrueType font with an atlas of the glyphs drawn so far, each rasterised at the pixel size it
// is drawn at; the atlas grows when it fills up.
class Font final : public scene::Object {
 public:
  // Throws std::runtime_error naming the file when it is missing or not a font.
  static std::unique_ptr<Font> FromFile(const std::string& path);
  ~Font() override;

  const Glyph& GetGlyph(std::uint32_t codepoint, int pixelSize);
  float Ascent(int pixelSize) const;
  float Descent(int pixelSize) const;  // negative
  float LineHeight(int pixelSize) const;
  render::Texture2D& Atlas() { return *atlas_; }

  // The world's default font (DejaVu Sans); none, with an error naming the file, when it
  // cannot be read.
  static Font* Default(scene::World& world);

 private:
  Font();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<render::Texture2D> atlas_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
};

}  // namespace engine::ui
