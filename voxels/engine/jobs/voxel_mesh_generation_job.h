#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/mesh_data.h"

namespace quillast::voxel_engine::jobs {

// The meshing job handed to the job system: its own copy of the cells and the mesh data it
// fills. It touches nothing else, so the live grid may change while it runs.
struct VoxelMeshGenerationJob {
  int SizeX = 0;
  int SizeY = 0;
  int SizeZ = 0;
  std::shared_ptr<engine::render::MeshData> MeshData;
  std::shared_ptr<int32_t[]> Voxels;

  void Execute();
  // Releases the cells and the mesh data.
  void Dispose();
};

}  // namespace quillast::voxel_engine::jobs
