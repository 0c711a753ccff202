#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/jobs/allocator.h"
#include "engine/jobs/native_list.h"
#include "voxels/engine/allocator.h"

namespace quillast::voxel_engine::destructions::jobs {

// One removed voxel: its cell in the source grid and its word exactly as it stood there.
struct FractureVoxelData {
  glm::ivec3 Position{0};
  int32_t Color = 0;

  friend bool operator==(const FractureVoxelData&, const FractureVoxelData&) = default;
};

// The job system's kind for the voxel engine's allocation kind.
inline engine::jobs::Allocator ToJobsAllocator(Allocator allocator) {
  if (allocator == Allocator::Temp) return engine::jobs::Allocator::Temp;
  if (allocator == Allocator::TempJob) return engine::jobs::Allocator::TempJob;
  return engine::jobs::Allocator::Persistent;
}

// The result of one fracture: cluster lengths in the order the clusters were made, and their
// voxels back to back. Copies share the lists; whoever receives a non-empty result disposes it
// exactly once.
struct FractureData {
  engine::jobs::NativeList<int32_t> ClustersLengths;
  engine::jobs::NativeList<FractureVoxelData> Voxels;
  bool _isAllocated = false;

  FractureData() = default;
  explicit FractureData(Allocator allocator)
      : ClustersLengths(ToJobsAllocator(allocator)),
        Voxels(ToJobsAllocator(allocator)),
        _isAllocated(true) {}

  static FractureData Empty() { return FractureData(); }
  bool IsEmpty() const { return !_isAllocated; }

  void Dispose() {
    _isAllocated = false;
    if (ClustersLengths.IsCreated()) ClustersLengths.Dispose();
    if (Voxels.IsCreated()) Voxels.Dispose();
  }
};

}  // namespace quillast::voxel_engine::destructions::jobs
