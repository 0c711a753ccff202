/*
 * Loads a TrueType file with stb_truetype and rasterises glyphs on demand into one texture atlas.
 * FromFile parses once; GetGlyph then answers from its cache or draws into the next free place on
 * the current shelf. The line metrics scale font units to a pixel size. Default keeps one font per
 * world in a shared list, which the destructor prunes.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/render/texture.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace engine::ui {

namespace {
constexpr int kAtlasStart = 512;
constexpr int kPad = 1;

std::vector<Font*>& Defaults() {
  static std::vector<Font*> all;
  return all;
}
}  // namespace

struct Font::Impl {
  // info points into these bytes, so they must stay alive and unmoved for as long as the font is
  // used.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  const scene::World* world = nullptr;  // set for a world's default font
};

Font::Font() : impl_(std::make_unique<Impl>()) {}

Font::~Font() {
  // Without this, Default could hand a freed font to a world later created at the same address.
  std::erase(Defaults(), this);
}

std::unique_ptr<Font> Font::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read font '" + path + "'");
  std::unique_ptr<Font> font(new Font());
  font->impl_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const unsigned char* data = font->impl_->bytes.data();
  const int offset = font->impl_->bytes.size() >= 4 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&font->impl_->info, data, offset)) {
    throw std::runtime_error("'" + path + "' is not a TrueType font");
  }
  stbtt_GetFontVMetrics(&font->impl_->info, &font->impl_->ascent, &font->impl_->descent,
                        &font->impl_->lineGap);
  font->atlas_ = std::make_unique<render::Texture2D>(kAtlasStart, kAtlasStart);
  font->SetName(path);
  return font;
}

Font* Font::Default(scene::World& world) {
  for (Font* f : Defaults()) {
    if (f->impl_->world == &world) return f;
  }
  // A failure is not remembered: the next call tries the file again and logs again.
  try {
    auto font = FromFile(TARNWELL_DEFAULT_FONT);
    font->impl_->world = &world;
    Font* raw = font.get();
    world.AdoptAsset(std::move(font));
    Defaults().push_back(raw);
    return raw;
  } catch (const std::exception& e) {
    scene::LogError(std::string("text: ") + e.what());
    return nullptr;
  }
}

float Font::Ascent(int px) const {
  return static_cast<float>(impl_->ascent) *
         stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(px));
}
float Font::Descent(int px) const {
  return static_cast<float>(impl_->descent) *
         stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(px));
}
float Font::LineHeight(int px) const {
  return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) *
         stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(px));
}

const Glyph& Font::GetGlyph(std::uint32_t codepoint, int px) {
  // Codepoint 65 at 16 px gives 65 * 65536 + 16 = 4259856, so its 16 px and 24 px versions are
  // kept apart.
  const std::uint64_t key =
      (static_cast<std::uint64_t>(codepoint) << 16) | static_cast<std::uint64_t>(px & 0xffff);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  const float scale = stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(px));
  Glyph g;
  int advance = 0, lsb = 0;
  const int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
  stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &lsb);
  g.advance = static_cast<float>(advance) * scale;
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&impl_->info, index, scale, scale, &x0, &y0, &x1, &y1);
  g.width = x1 - x0;
  g.height = y1 - y0;
  g.offsetX = static_cast<float>(x0);
  // stb_truetype's y runs down: a box from -8 to 3 is 11 px high and its bottom lies at -3, below
  // the baseline.
  g.offsetY = static_cast<float>(-y1);
  if (g.width > 0 && g.height > 0) {
    // Shelf packing; the atlas doubles in height when a glyph does not fit.
    if (shelfX_ + g.width + kPad > atlas_->Width()) {
      // At x = 500 in a 512 px atlas, a 12 px glyph needs 513, so it opens a new shelf below the
      // tallest glyph of the old one.
      shelfX_ = kPad;
      shelfY_ += shelfHeight_ + kPad;
      shelfHeight_ = 0;
    }
    while (shelfY_ + g.height + kPad > atlas_->Height()) {
      // Glyphs already cached are not drawn again, so their pixels must survive the resize.
      atlas_->Resize(atlas_->Width(), atlas_->Height() * 2);
    }
    std::vector<unsigned char> alpha(static_cast<std::size_t>(g.width) * g.height);
    stbtt_MakeGlyphBitmap(&impl_->info, alpha.data(), g.width, g.height, g.width, scale, scale,
                          index);
    std::vector<std::uint8_t> rgba(alpha.size() * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
      rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
      rgba[i * 4 + 3] = alpha[i];
    }
    g.atlasX = shelfX_;
    g.atlasY = shelfY_;
    atlas_->SetPixels(g.atlasX, g.atlasY, g.width, g.height, rgba.data());
    shelfX_ += g.width + kPad;
    shelfHeight_ = std::max(shelfHeight_, g.height);
  }
  // References into an unordered_map survive rehashing, so a returned glyph stays valid as others
  // are added.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine::ui
