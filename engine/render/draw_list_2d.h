#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/projection.h"

namespace engine::render {

class GpuTexture;
class Texture2D;

struct Vertex2D {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  std::uint32_t color = 0xffffffffu;  // RGBA8, red in the lowest byte
};

// One draw call: a run of indices sampling one texture (none: white), inside a clip rectangle.
struct DrawCommand2D {
  Texture2D* texture = nullptr;
  std::uint32_t indexStart = 0;
  std::uint32_t indexCount = 0;
  bool clip = false;
  RectInt clipRect;  // pixels, bottom-left origin
};

// Alpha-blended triangles in batches: consecutive quads with the same texture and clip merge
// into one command.
class DrawList2D {
 public:
  void Clear();
  void AddQuad(const glm::vec3 corners[4], const glm::vec2 uvs[4], std::uint32_t color,
               Texture2D* texture);
  // A polygon fan from the first vertex.
  void AddFan(const Vertex2D* vertices, int count, Texture2D* texture);
  void SetClip(bool clip, RectInt rect);

  std::vector<Vertex2D> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<DrawCommand2D> commands;

 private:
  DrawCommand2D& CommandFor(Texture2D* texture);
  bool clip_ = false;
  RectInt clipRect_;
};

// 8-bit RGBA packing of a colour, alpha included.
std::uint32_t PackColor(float r, float g, float b, float a);

}  // namespace engine::render
