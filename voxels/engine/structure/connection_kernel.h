#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "voxels/engine/fracture/voxel_cells.h"

namespace quillast::voxel_engine::destructions::jobs {

// Gap tolerated between the two boxes before the voxels are compared at all.
inline constexpr float kConnectionEpsilon = 0.01f;
// Largest sum of axis distances between two voxel corners that still counts as a face contact.
inline constexpr float kConnectionMaxDistance = 1.01f;

// True when all six face neighbours of the cell lie inside the grid and are non-zero.
bool IsVoxelInner(VoxelCells voxels, int32_t x, int32_t y, int32_t z);

// Whether two clusters laid out in voxel units at onePos and twoPos still touch: some surface
// voxel of one shares a face with, or lies at the place of, a surface voxel of the other.
// Only the few integer offsets between the grids that can meet the distance bound are tried, so
// the cost follows the overlap of the two grids rather than the product of their surfaces.
bool ClustersTouch(VoxelCells one, glm::vec3 onePos, VoxelCells two, glm::vec3 twoPos);

// The same question answered by comparing every surface voxel of one with every surface voxel of
// the other. Kept as the reference the fast form is checked against.
bool ClustersTouchPlain(VoxelCells one, glm::vec3 onePos, VoxelCells two, glm::vec3 twoPos);

// Size of the piece (faces, edges and corners connected) holding the grid's first solid cell in
// scan order, x outermost and z innermost; 0 for an empty grid. The cells are not changed.
int64_t FirstPieceCount(VoxelCells voxels);

}  // namespace quillast::voxel_engine::destructions::jobs
