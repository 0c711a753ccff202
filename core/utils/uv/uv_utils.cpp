/*
 * Splits a triangle list into islands by the closeness of its UV points, measures each island and
 * picks free rectangles for them. Indices are first resolved into UV triangles, which checks them
 * once for all later steps. A depth-first visit then collects each island, and bounds and areas
 * are computed after all islands are known. Every triangle is tested against the others, so the
 * time grows with the square of their number.
 */
#include "core/utils/uv/uv_utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>

#include "engine/render/mesh.h"

namespace UVUtils {
namespace {

using Triangle = std::array<glm::vec2, 3>;

std::vector<Triangle> TriangleUVs(std::span<const std::uint32_t> indices,
                                  std::span<const glm::vec2> uvs) {
  // Integer division drops an incomplete last triangle: 7 indices give 2 triangles, and entry 6 is
  // neither checked nor read.
  std::vector<Triangle> triangles(indices.size() / 3);
  for (std::size_t i = 0; i < triangles.size() * 3; ++i) {
    if (indices[i] >= uvs.size()) {
      throw std::invalid_argument("UV islands: index " + std::to_string(indices[i]) + " at entry " +
                                  std::to_string(i) + " names no UV point");
    }
    triangles[i / 3][i % 3] = uvs[indices[i]];
  }
  return triangles;
}

bool ShareUVPoint(const Triangle& a, const Triangle& b) {
  for (const glm::vec2& p : a) {
    for (const glm::vec2& q : b) {
      const glm::vec2 d = p - q;
      // Compares squared lengths, which saves a square root: 1e-10 is 1e-5 squared.
      if (d.x * d.x + d.y * d.y < 1e-10f) return true;
    }
  }
  return false;
}

// Depth-first visit in the order a recursive visit would take: each frame remembers the next
// candidate triangle number it has yet to test.
void Visit(std::uint32_t start, const std::vector<Triangle>& triangles, std::vector<bool>& visited,
           UVIsland& island) {
  struct Frame {
    std::uint32_t triangle;
    std::uint32_t next;
  };
  std::vector<Frame> stack;
  visited[start] = true;
  island.TriangleIndices.push_back(start);
  stack.push_back({start, 0});
  const auto count = static_cast<std::uint32_t>(triangles.size());
  while (!stack.empty()) {
    Frame& frame = stack.back();
    while (frame.next < count && (visited[frame.next] || !ShareUVPoint(triangles[frame.triangle],
                                                                       triangles[frame.next]))) {
      // A candidate passed over here never needs a second test by this frame: visited marks are
      // not cleared and the UV points do not change.
      ++frame.next;
    }
    if (frame.next == count) {
      stack.pop_back();
      continue;
    }
    // Advances the frame before the push below, because push_back may move the stack's storage and
    // leave the frame reference dangling.
    const std::uint32_t found = frame.next++;
    visited[found] = true;
    island.TriangleIndices.push_back(found);
    stack.push_back({found, 0});
  }
}

void Measure(UVIsland& island, const std::vector<Triangle>& triangles) {
  constexpr float kMax = std::numeric_limits<float>::max();
  // Starts inverted so that the first point replaces both corners.
  glm::vec2 lo{kMax, kMax};
  glm::vec2 hi{-kMax, -kMax};
  for (const std::uint32_t t : island.TriangleIndices) {
    const Triangle& u = triangles[t];
    for (const glm::vec2& p : u) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // Half the absolute cross sum, so mirrored triangles also add area: (0,0), (1,0), (0,1) gives
    // 0.5 in either winding. Overlapping triangles are counted once each.
    island.Area += std::abs(
        (u[0].x * (u[1].y - u[2].y) + u[1].x * (u[2].y - u[0].y) + u[2].x * (u[0].y - u[1].y)) *
        0.5f);
  }
  island.UVBounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

std::vector<UVIsland> GetUVIslands(std::span<const std::uint32_t> indices,
                                   std::span<const glm::vec2> uvs) {
  const std::vector<Triangle> triangles = TriangleUVs(indices, uvs);
  std::vector<bool> visited(triangles.size(), false);
  std::vector<UVIsland> islands;
  for (std::uint32_t t = 0; t < triangles.size(); ++t) {
    if (visited[t]) continue;
    Visit(t, triangles, visited, islands.emplace_back());
  }
  for (UVIsland& island : islands) Measure(island, triangles);
  return islands;
}

std::vector<UVIsland> GetUVIslands(const engine::render::Mesh& mesh) {
  return GetUVIslands(mesh.Indices(), mesh.UV());
}

std::optional<tarnwell::FreeSpaceRect> BestFitFreeSpaceRect(
    const UVIsland& island, std::span<const tarnwell::FreeSpaceRect> freeSpaceRects) {
  std::optional<tarnwell::FreeSpaceRect> best;
  for (const tarnwell::FreeSpaceRect& rect : freeSpaceRects) {
    // Rectangles are not turned: a 0.25 x 0.5 island does not fit a 0.5 x 0.25 one. An exact fit
    // is accepted.
    if (rect.width < island.UVBounds.width || rect.height < island.UVBounds.height) continue;
    if (!best || rect.width * rect.height < best->width * best->height) best = rect;
  }
  return best;
}

}  // namespace UVUtils
