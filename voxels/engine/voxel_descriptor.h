#pragma once

#include <cstdint>

namespace quillast::voxel_engine {

// Layout of a voxel word: colour in the upper three bytes, mesher scratch marks in bits 0-5.
// A word of 0 is an empty cell; every other value is solid.
struct VoxelDescriptor {
  // Face bits: a set bit means "this face needs no quad". Only the mesher reads or writes them.
  static constexpr int32_t Front = 1;  // +z
  static constexpr int32_t Top = 2;    // +y
  static constexpr int32_t Right = 4;  // +x
  static constexpr int32_t Left = 8;   // -x
  static constexpr int32_t Back = 16;  // -z
  static constexpr int32_t Down = 32;  // -y
  static constexpr int32_t AllFaces = 63;

  static constexpr int RedShift = 24;
  static constexpr int GreenShift = 16;
  static constexpr int BlueShift = 8;
  static constexpr int ShiftAlpha24Bit = 8;
  static constexpr uint32_t ColorMask24Bit = 0xFFFFFFu;
  static constexpr uint32_t ColorMask = 255u;
  static constexpr uint8_t AlphaFull = 255;

  // Builds a word from colour channels (face bits clear).
  static constexpr int32_t Make(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<int32_t>((uint32_t{r} << RedShift) | (uint32_t{g} << GreenShift) |
                                (uint32_t{b} << BlueShift));
  }
};

}  // namespace quillast::voxel_engine
