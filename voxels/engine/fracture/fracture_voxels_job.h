#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/jobs/native_array.h"
#include "engine/jobs/native_list.h"
#include "voxels/engine/fracture/fracture_data.h"
#include "voxels/engine/fracture/fracture_kernel.h"
#include "voxels/engine/native_array3d.h"

namespace quillast::voxel_engine::destructions::jobs {

// Breaks the voxels inside a sphere into debris clusters and, when asked, cuts away every part
// that no longer reaches the bottom layer. Runs on a worker over the owner's live grid.
struct FractureVoxelsJob {
  static constexpr int32_t DirectionsCount = kDirectionsCount;
  static constexpr int32_t NeighbourSearchMaxTries = kNeighbourSearchMaxTries;
  static constexpr int32_t SkipClusterTriesThresh = kSkipClusterTriesThresh;
  static constexpr int32_t AxisCount = kAxisCount;

  int32_t Radius = 0;
  int32_t MinSize = 0;
  int32_t MaxSize = 0;
  bool CollapseHangingVoxels = false;
  glm::ivec3 LocalPoint{0};
  NativeArray3d<int32_t> Voxels;
  engine::jobs::NativeList<int32_t> ResultClusters;
  engine::jobs::NativeList<FractureVoxelData> ResultVoxels;
  // Scratch marks of the hanging-part pass, one zeroed entry per cell; zeroed again at the end.
  engine::jobs::NativeArray<uint8_t> IntergrityCheck;

  void Execute();
};

}  // namespace quillast::voxel_engine::destructions::jobs
