#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/mesh_data.h"

namespace quillast::voxel_engine::testing {

// The meshing pass written out cell by cell, face by face, with the visited marks kept in the
// face bits of a private copy: the plain form the fast mesher must match exactly.
engine::render::MeshData ReferenceMesh(const std::vector<int32_t>& cells, int sizeX, int sizeY,
                                       int sizeZ);

}  // namespace quillast::voxel_engine::testing
