/*
 * Collects 2D triangles into shared vertex and index arrays, plus commands that each cover one
 * contiguous run of indices. AddQuad() and AddFan() first ask CommandFor() for the command to
 * extend, then append vertices and indices and raise its indexCount. SetClip() affects only
 * geometry added after it.
 */
#include "engine/render/draw_list_2d.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

// Out-of-range channels are clamped and the rest rounded: (1, 0.5, 0, 1) packs to 0xff0080ff.
std::uint32_t PackColor(float r, float g, float b, float a) {
  auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

void DrawList2D::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
  clip_ = false;
}

void DrawList2D::SetClip(bool clip, RectInt rect) {
  clip_ = clip;
  clipRect_ = rect;
}

// Only the last command may be extended, because its indices end where the new ones begin. The
// returned reference holds until the next push to commands.
DrawCommand2D& DrawList2D::CommandFor(Texture2D* texture) {
  if (!commands.empty()) {
    DrawCommand2D& last = commands.back();
    // With clipping off on both sides the rectangles are ignored, so a leftover one does not split
    // a batch.
    const bool sameClip =
        last.clip == clip_ &&
        (!clip_ ||
         (last.clipRect.x == clipRect_.x && last.clipRect.y == clipRect_.y &&
          last.clipRect.width == clipRect_.width && last.clipRect.height == clipRect_.height));
    if (last.texture == texture && sameClip) return last;
  }
  DrawCommand2D c;
  c.texture = texture;
  c.indexStart = static_cast<std::uint32_t>(indices.size());
  c.clip = clip_;
  c.clipRect = clipRect_;
  commands.push_back(c);
  return commands.back();
}

void DrawList2D::AddQuad(const glm::vec3 corners[4], const glm::vec2 uvs[4], std::uint32_t color,
                         Texture2D* texture) {
  DrawCommand2D& c = CommandFor(texture);
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  c.indexCount += 6;
}

void DrawList2D::AddFan(const Vertex2D* v, int count, Texture2D* texture) {
  if (count < 3) return;
  DrawCommand2D& c = CommandFor(texture);
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), v, v + count);
  // Five vertices give triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4), nine indices, each offset by
  // base.
  for (int i = 1; i + 1 < count; ++i) {
    indices.insert(indices.end(), {base, base + static_cast<std::uint32_t>(i),
                                   base + static_cast<std::uint32_t>(i + 1)});
  }
  c.indexCount += static_cast<std::uint32_t>((count - 2) * 3);
}

}  // namespace engine::render
