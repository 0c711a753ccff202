#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/jobs/allocator.h"
#include "engine/jobs/native_list.h"

namespace quillast::voxel_engine::destructions::jobs {

// One removed voxel: its cell in the source grid and its word exactly as it stood there.
struct FractureVoxelData {
  glm::ivec3 Position{0};
  int32_t Color = 0;

  friend bool operator==(const FractureVoxelData&, const FractureVoxelData&) = default;
};

// The result of one fracture: cluster lengths in the order the clusters were made, and their
// voxels back to back. Copies share the lists; whoever receives a non-empty result disposes it
// exactly once.
struct FractureData {
  engine::jobs::NativeList<int32_t> ClustersLengths;
  engine::jobs::NativeList<FractureVoxelData> Voxels;
  bool _isAllocated = false;

  FractureData() = default;
  explicit FractureData(engine::jobs::Allocator allocator)
      : ClustersLengths(allocator), Voxels(allocator), _isAllocated(true) {}

  static FractureData Empty() { return FractureData(); }
  bool IsEmpty() const { return !_isAllocated; }

  void Dispose() {
    _isAllocated = false;
    if (ClustersLengths.IsCreated()) ClustersLengths.Dispose();
    if (Voxels.IsCreated()) Voxels.Dispose();
  }
};

}  // namespace quillast::voxel_engine::destructions::jobs
