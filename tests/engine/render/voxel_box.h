#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/backend.h"

namespace render_test {

enum Face { kBottom, kTop, kBack, kFront, kLeft, kRight };

// A box of s x s x s voxels at the origin built quad by quad the way the voxel mesher writes
// faces: its corner order and triangle layouts, so the winding under test is the mesher's.
struct VoxelBox {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec4> colors;
  std::vector<std::uint32_t> indices;

  VoxelBox(float s, const std::array<glm::vec4, 6>& faceColors) {
    const float x = 0, y = 0, z = 0, W = s, H = s, D = s;
    using V = glm::vec3;
    Quad(faceColors[kBottom], {2, 1, 0}, {1, 3, 0}, V(x + W, y, z + D), V(x, y, z), V(x, y, z + D),
         V(x + W, y, z));
    Quad(faceColors[kTop], {0, 1, 2}, {0, 3, 1}, V(x + W, y + H, z + D), V(x, y + H, z),
         V(x, y + H, z + D), V(x + W, y + H, z));
    Quad(faceColors[kBack], {0, 1, 2}, {3, 0, 2}, V(x + W, y + H, z), V(x + W, y, z), V(x, y, z),
         V(x, y + H, z));
    Quad(faceColors[kFront], {0, 1, 2}, {1, 3, 2}, V(x + W, y + H, z + D), V(x, y + H, z + D),
         V(x + W, y, z + D), V(x, y, z + D));
    Quad(faceColors[kLeft], {0, 1, 2}, {3, 0, 2}, V(x, y, z), V(x, y, z + D), V(x, y + H, z + D),
         V(x, y + H, z));
    Quad(faceColors[kRight], {0, 1, 2}, {0, 3, 1}, V(x + W, y, z), V(x + W, y + H, z + D),
         V(x + W, y, z + D), V(x + W, y + H, z));
  }

  engine::render::MeshGeometry Geometry() const { return {positions, {}, colors, indices}; }

 private:
  void Quad(const glm::vec4& color, std::array<std::uint32_t, 3> t1,
            std::array<std::uint32_t, 3> t2, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), {a, b, c, d});
    colors.insert(colors.end(), 4, color);
    for (std::uint32_t i : t1) indices.push_back(base + i);
    for (std::uint32_t i : t2) indices.push_back(base + i);
  }
};

}  // namespace render_test
