#pragma once

#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_uint4_sized.hpp>

namespace quillast::voxel_engine {

// RGBA colour, four 8-bit channels.
using Color32 = glm::u8vec4;

// One removed voxel: the minimum corner of its cell in grid space and its colour (alpha 255).
struct VoxelData {
  glm::vec3 Position{0.0f};
  Color32 Color{0, 0, 0, 255};

  friend bool operator==(const VoxelData&, const VoxelData&) = default;
};

}  // namespace quillast::voxel_engine
