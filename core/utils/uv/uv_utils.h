#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::render {
class Mesh;
}

namespace tarnwell {

// A free rectangle of a UV atlas, in UV units.
struct FreeSpaceRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

}  // namespace tarnwell

// A connected group of triangles in UV space.
struct UVIsland {
  // Triangle n uses index-buffer entries 3n, 3n+1, 3n+2; kept in visiting order.
  std::vector<std::uint32_t> TriangleIndices;
  // x-min, y-min, width, height in UV units.
  tarnwell::FreeSpaceRect UVBounds;
  glm::vec2 NewPosition{0.0f};
  float Area = 0.0f;
};

// Tool code for repacking a mesh's texture coordinates.
namespace UVUtils {

// Islands of triangles that share a UV point (within 1e-5), in the order of their lowest
// triangle. The visit is depth first on an explicit stack, so large islands cannot exhaust the
// call stack. Throws std::invalid_argument when an index names no UV point.
std::vector<UVIsland> GetUVIslands(std::span<const std::uint32_t> indices,
                                   std::span<const glm::vec2> uvs);
// The same over a mesh's index buffer and first UV channel.
std::vector<UVIsland> GetUVIslands(const engine::render::Mesh& mesh);

// The smallest-area rectangle (earliest on a tie) that holds the island's bounds, or none.
std::optional<tarnwell::FreeSpaceRect> BestFitFreeSpaceRect(
    const UVIsland& island, std::span<const tarnwell::FreeSpaceRect> freeSpaceRects);

}  // namespace UVUtils
