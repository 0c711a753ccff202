#include "voxels/engine/fracture/voxels_fracture_object.h"

#include <stdexcept>

namespace quillast::voxel_engine::destructions {

IVoxelsFractureObject* DefaultFractureFactory::Create(VoxelsFractureObject&,
                                                      NativeArray3d<int32_t> data, int32_t,
                                                      glm::vec3,
                                                      std::shared_ptr<const IForceDamageData>) {
  data.Dispose();
  throw std::logic_error("DefaultFractureFactory: the debris object type is not available");
}

}  // namespace quillast::voxel_engine::destructions
