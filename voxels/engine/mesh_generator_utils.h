#pragma once

#include <cstdint>
#include <span>

#include "voxels/engine/voxel_data.h"
#include "voxels/engine/voxel_descriptor.h"

namespace quillast::voxel_engine {

// Colour helpers over voxel words.
struct MeshGeneratorUtils {
  // Both words solid and bits 8-31 equal; the low byte (face bits, bits 6-7) is ignored.
  static constexpr bool IsSameColor(int32_t colorA, int32_t colorB) {
    return colorA != 0 && colorB != 0 &&
           (static_cast<uint32_t>(colorA) ^ static_cast<uint32_t>(colorB)) <= 255u;
  }

  // The RGBA colour of a word; words carry no alpha, so alpha is always 255.
  static constexpr Color32 VoxelColor(int32_t voxel) {
    const auto word = static_cast<uint32_t>(voxel);
    return Color32(static_cast<uint8_t>(word >> VoxelDescriptor::RedShift),
                   static_cast<uint8_t>((word >> VoxelDescriptor::GreenShift) & 255u),
                   static_cast<uint8_t>((word >> VoxelDescriptor::BlueShift) & 255u),
                   VoxelDescriptor::AlphaFull);
  }

  // Clears bits 0-5 of every solid word; a word with no bit above bit 5 thereby becomes empty.
  static void ResetFaces(std::span<int32_t> voxels);
};

}  // namespace quillast::voxel_engine
