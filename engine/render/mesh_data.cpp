/*
 * Clear empties the vectors in place, while Dispose assigns a fresh MeshData, which also gives up
 * their storage.
 */
#include "engine/render/mesh_data.h"

namespace engine::render {

void MeshData::Clear() {
  Positions.clear();
  Normals.clear();
  Colors.clear();
  Indices.clear();
  SubMeshes.clear();
}

void MeshData::Dispose() {
  *this = MeshData{};
}

}  // namespace engine::render
