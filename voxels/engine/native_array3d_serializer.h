#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "voxels/engine/native_array3d.h"

namespace quillast::voxel_engine {

// A voxel model asset that cannot be read; the message names what was wrong.
class VoxelAssetError : public std::runtime_error {
 public:
  explicit VoxelAssetError(const std::string& what) : std::runtime_error("voxel asset: " + what) {}
};

// Reads and writes voxel model assets: one flag byte (1 = gzip, anything else = plain), then a
// binary serialization stream holding one record of SizeX, SizeY, SizeZ and the flat word array.
// The reader accepts exactly the record sequence the writer emits; stored library and class names
// are read but never choose what gets built.
class NativeArray3dSerializer {
 public:
  struct CompressionByteFlag {
    static constexpr uint8_t Uncompressed = 0;
    static constexpr uint8_t Compressed = 1;
  };

  // Upper bound on the serialization stream (after inflating): the largest grid plus its records.
  static constexpr int64_t MaxCells = 1 << 24;
  static constexpr int64_t MaxStreamBytes = MaxCells * 4 + 4096;

  static constexpr const char* LibraryName =
      "com.quillastgames.voxel-engine.runtime, Version=0.0.0.0, Culture=neutral, "
      "PublicKeyToken=null";
  static constexpr const char* ClassName =
      "QuillastGames.VoxelEngine.NativeArray3dSerializer+NativeArray3dSerializationData`1[["
      "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089]]";

  // The asset bytes of a grid (a not-created grid writes as 0 x 0 x 0).
  static std::vector<uint8_t> Serialize(const NativeArray3d<int32_t>& grid, bool zip);

  // Reads asset bytes. Empty or missing bytes give a not-created grid; damaged bytes throw
  // VoxelAssetError.
  static NativeArray3d<int32_t> Deserialize(std::span<const uint8_t> bytes);
};

}  // namespace quillast::voxel_engine
