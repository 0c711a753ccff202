#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

namespace quillast::voxel_engine::destructions {

// A float turned into a cell number. A value that is not finite becomes the most negative
// integer (no cell, no radius); one beyond the 32-bit range is clamped to it.
inline int32_t ToCellInt(float value) {
  if (!std::isfinite(value)) return std::numeric_limits<int32_t>::min();
  if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);  // truncation toward zero
}

// A radius in cells: the ceiling of radius / cellSize.
inline int32_t CellRadius(float radius, float cellSize) {
  return ToCellInt(std::ceil(radius / cellSize));
}

// A local point turned into the cell that holds it, truncating toward zero per axis.
inline glm::ivec3 ToCell(const glm::vec3& local) {
  return {ToCellInt(local.x), ToCellInt(local.y), ToCellInt(local.z)};
}

}  // namespace quillast::voxel_engine::destructions
