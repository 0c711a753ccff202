#include "voxels/engine/mesh_generator_utils.h"

namespace quillast::voxel_engine {

void MeshGeneratorUtils::ResetFaces(std::span<int32_t> voxels) {
  // Clearing the bits of a zero word leaves it zero, so no test is needed (and the loop
  // vectorises).
  for (int32_t& word : voxels) word &= ~VoxelDescriptor::AllFaces;
}

}  // namespace quillast::voxel_engine
