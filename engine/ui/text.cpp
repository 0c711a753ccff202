/*
 * Lays UTF-8 text out in a rectangle and draws it as one textured quad per visible glyph. Populate
 * and CharacterCount both go through Layout, which decodes the text, breaks it into lines and
 * stores pen positions in pixels in placed_. That result is reused until a setter marks it stale
 * or the pixel size or rectangle changes. Populate then turns the pixels back into local units and
 * sends the quads to the draw list.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list_2d.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/font.h"

namespace engine::ui {

std::vector<std::uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<std::uint32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that can't
    // start a sequence. The test below also catches a sequence cut off by the end of the string,
    // so the loop over continuation bytes stays within it.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xfffd);  // a broken sequence shows as the replacement character
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte. For the bytes C3 A9, extra is 1 and the
    // mask 0x1f, leaving 3; the next byte adds 0x29, so the result is (3 << 6) | 0x29 = 0xE9.
    std::uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((n & 0xc0) != 0x80) ok = false;
      cp = (cp << 6) | (n & 0x3f);
    }
    out.push_back(ok ? cp : 0xfffd);
    // After a bad continuation byte only the lead byte is skipped, so the bytes behind it are
    // decoded afresh and a valid character among them is kept.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

void Text::DeclareFields(serial::Fields<Text>& f) {
  f.Inherit<Graphic>()
      .Add("text", &Text::text_)
      .Add("fontSize", &Text::fontSize_)
      .Add("alignment", &Text::alignment_)
      .Add("wrap", &Text::wrap_)
      .Add("maxVisibleCharacters", &Text::maxVisible_);
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  layoutStale_ = true;
  SetDirty();
}
void Text::SetFontSize(int size) {
  // At least 1, since CharacterCount divides by the font size.
  fontSize_ = std::max(1, size);
  layoutStale_ = true;
  SetDirty();
}
void Text::SetAlignment(TextAnchor a) {
  alignment_ = a;
  layoutStale_ = true;
  SetDirty();
}
void Text::SetWrap(bool wrap) {
  wrap_ = wrap;
  layoutStale_ = true;
  SetDirty();
}
// Leaves the layout valid: the limit is applied in Populate, so revealing text step by step
// neither moves glyphs nor breaks lines again.
void Text::SetMaxVisibleCharacters(int count) {
  if (count == maxVisible_) return;
  maxVisible_ = count;
  SetDirty();
}

void Text::Layout(Font& font, int px, float widthPx, float heightPx) {
  // Any change to what the layout depends on must show up here, either as a differing argument or
  // through layoutStale_; otherwise old positions are drawn.
  if (!layoutStale_ && px == placedSize_ && widthPx == placedW_ && heightPx == placedH_) return;
  layoutStale_ = false;
  placedSize_ = px;
  placedW_ = widthPx;
  placedH_ = heightPx;
  placed_.clear();
  const auto cps = DecodeUtf8(text_);
  const float lineHeight = font.LineHeight(px);
  const float ascent = font.Ascent(px);
  // Break into lines of codepoints with their pen x.
  struct Line {
    std::vector<Placed> glyphs;
    float width = 0.0f;
  };
  std::vector<Line> lines(1);
  auto width = [&](std::uint32_t cp) { return font.GetGlyph(cp, px).advance; };
  std::size_t i = 0;
  while (i < cps.size()) {
    if (cps[i] == '\n') {
      lines.emplace_back();
      ++i;
      continue;
    }
    // The next word (or one space) and its width.
    std::size_t end = i;
    float w = 0.0f;
    if (cps[i] == ' ') {
      end = i + 1;
      w = width(' ');
    } else {
      while (end < cps.size() && cps[end] != ' ' && cps[end] != '\n') w += width(cps[end++]);
    }
    Line* line = &lines.back();
    // A word that would overrun the line moves whole to the next: at width 100, a word of 40 after
    // 70 starts a new line. A line still at width 0 is kept, so no blank line appears before an
    // overlong word. The pointer is fetched again because emplace_back can move the lines.
    if (wrap_ && line->width + w > widthPx && line->width > 0.0f && cps[i] != ' ') {
      lines.emplace_back();
      line = &lines.back();
    }
    for (std::size_t k = i; k < end; ++k) {
      const float a = width(cps[k]);
      if (wrap_ && line->width + a > widthPx && line->width > 0.0f && cps[k] != ' ') {
        lines.emplace_back();  // a word longer than the line breaks inside
        line = &lines.back();
      }
      // Drops spaces at the start of every line but the first when wrapping, so the space at a
      // break doesn't indent the next line. Dropped spaces and newlines get no entry in placed_
      // and so aren't counted as characters.
      if (wrap_ && line->width == 0.0f && cps[k] == ' ' && lines.size() > 1) continue;
      line->glyphs.push_back({cps[k], line->width, 0.0f});
      line->width += a;
    }
    i = end;
  }
  // Relies on TextAnchor running row by row in threes: MiddleRight is 5, so column 5 % 3 = 2
  // (right) and row 5 / 3 = 1 (middle).
  const int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
  std::size_t fitting = 0;
  // Half a pixel of tolerance keeps a line that misses by a rounding error: two lines of 20.2 need
  // 40.4 and still fit a height of 40. Vertical alignment uses the fitting lines alone.
  while (fitting < lines.size() && static_cast<float>(fitting + 1) * lineHeight <= heightPx + 0.5f)
    ++fitting;
  const float blockHeight = static_cast<float>(fitting) * lineHeight;
  const float top = row == 0   ? 0.0f
                    : row == 1 ? (heightPx - blockHeight) * 0.5f
                               : heightPx - blockHeight;
  for (std::size_t l = 0; l < fitting; ++l) {
    const Line& line = lines[l];
    const float left = column == 0   ? 0.0f
                       : column == 1 ? (widthPx - line.width) * 0.5f
                                     : widthPx - line.width;
    const float baseline = top + static_cast<float>(l) * lineHeight + ascent;
    for (const Placed& g : line.glyphs)
      placed_.push_back({g.codepoint, std::round(left + g.x), std::round(baseline)});
  }
}

int Text::CharacterCount() {
  Font* font = GetWorldPtr() ? Font::Default(GetWorld()) : nullptr;
  if (!font) return 0;
  const Rect r = GetRectTransform().GetRect();
  // Reuses the pixel size of the last layout, so a count between draws can keep that layout;
  // before the first one it falls back to the font size. The rectangle is scaled by the same
  // ratio.
  const int px = placedSize_ > 0 ? placedSize_ : fontSize_;
  const float s = static_cast<float>(px) / static_cast<float>(fontSize_);
  Layout(*font, px, r.width * s, r.height * s);
  return static_cast<int>(placed_.size());
}

// Measures at the plain font size, independent of the canvas scale and of placed_. Empty text
// still gets the height of one line.
glm::vec2 Text::PreferredSize() {
  Font* font = GetWorldPtr() ? Font::Default(GetWorld()) : nullptr;
  if (!font) return glm::vec2(0.0f);
  float w = 0.0f, lineW = 0.0f;
  int lines = 1;
  for (std::uint32_t cp : DecodeUtf8(text_)) {
    if (cp == '\n') {
      ++lines;
      lineW = 0.0f;
      continue;
    }
    lineW += font->GetGlyph(cp, fontSize_).advance;
    w = std::max(w, lineW);
  }
  return {std::ceil(w), std::ceil(font->LineHeight(fontSize_) * static_cast<float>(lines))};
}

void Text::Populate(const GraphicContext& c) {
  Font* font = Font::Default(GetWorld());
  if (!font || text_.empty()) return;
  // The lower bound keeps the divisions by scale below finite when the canvas scale is zero.
  const float scale = std::max(c.scaleFactor, 1e-4f);
  const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale)));
  const Rect r = GetRectTransform().GetRect();
  Layout(*font, px, r.width * scale, r.height * scale);
  render::Texture2D& atlas = font->Atlas();
  const std::uint32_t color = DrawColor(c);
  // Counts placed characters, spaces included, so the limit runs in step with CharacterCount. A
  // negative limit shows nothing.
  const int visible = std::min<int>(static_cast<int>(placed_.size()), std::max(0, maxVisible_));
  for (int i = 0; i < visible; ++i) {
    const Placed& p = placed_[static_cast<std::size_t>(i)];
    const Glyph& g = font->GetGlyph(p.codepoint, px);
    if (g.width <= 0 || g.height <= 0) continue;
    // Pixels to local units, y flipped (layout runs down from the top edge, the glyph's offset
    // runs up from the baseline).
    const float x0 = r.x + (p.x + g.offsetX) / scale;
    const float x1 = x0 + static_cast<float>(g.width) / scale;
    // With a baseline at 20, offset 0 and height 10, the glyph's top is 10 pixels below the
    // rectangle's top edge, or 5 local units at scale 2.
    const float glyphTop = p.y - g.offsetY - static_cast<float>(g.height);
    const float yTop = r.y + r.height - glyphTop / scale;
    const float y0 = std::max(yTop - static_cast<float>(g.height) / scale, r.y);
    const float y1 = std::min(yTop, r.y + r.height);
    const float aw = static_cast<float>(atlas.Width()), ah = static_cast<float>(atlas.Height());
    const float u0 = static_cast<float>(g.atlasX) / aw,
                u1 = static_cast<float>(g.atlasX + g.width) / aw;
    const float vTop = static_cast<float>(g.atlasY) / ah;
    const float vBottom = static_cast<float>(g.atlasY + g.height) / ah;
    auto world = [&](float x, float y) {
      return glm::vec3(c.localToWorld * glm::vec4(x, y, 0.0f, 1.0f));
    };
    const glm::vec3 corners[4] = {world(x0, y0), world(x0, y1), world(x1, y1), world(x1, y0)};
    // Same corner order as above: bottom left, top left, top right, bottom right. The atlas's v
    // grows downwards, so the top corners take the smaller v.
    const glm::vec2 uvs[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    c.list->AddQuad(corners, uvs, color, &atlas);
  }
}

}  // namespace engine::ui
