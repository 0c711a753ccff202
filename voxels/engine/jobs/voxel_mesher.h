#pragma once

#include <cstdint>
#include <span>

#include "engine/render/mesh_data.h"

namespace quillast::voxel_engine::jobs {

// Per-face hidden marks of one meshing pass. The bit values differ from the face bits of the
// voxel word (VoxelDescriptor).
struct VisibilityMask {
  static constexpr int Left = 1;
  static constexpr int Right = 2;
  static constexpr int Top = 4;
  static constexpr int Front = 8;
  static constexpr int Back = 16;
  static constexpr int Down = 32;
  static constexpr bool IsHidden(int visibilityState) { return visibilityState == 63; }
};

// The greedy meshing pass over a grid of voxel words (flat, in grid index order), as a pure
// function: the grid is only read. `out` is cleared, then receives one quad (four own vertices,
// six 32-bit indices) per merged rectangle of same-coloured visible faces, positions in grid
// space, colours as floats (channel / 255, alpha 1), and one triangle sub-mesh over all indices.
// Face bits 0-5 of the words are ignored; a word with nothing above bit 5 counts as empty.
//
// Cells are visited x outermost, z innermost, and each visible face not yet covered grows a
// rectangle over following cells of the same colour whose face is not yet covered; quads are
// emitted in visiting order, faces in the order bottom, top, back, front, left, right.
//
// The pass is built for two instruction sets and runs on the widest this CPU has; both give
// the same mesh.
void GenerateVoxelMesh(std::span<const int32_t> voxels, int sizeX, int sizeY, int sizeZ,
                       engine::render::MeshData& out);

// Baseline: what every x86-64 CPU has (or plain C++ elsewhere). Avx2: AVX2 with BMI1, BMI2,
// POPCNT and FMA.
enum class MesherInstructionSet { Baseline, Avx2 };

bool MesherInstructionSetSupported(MesherInstructionSet set);

// GenerateVoxelMesh on a given instruction set; one this CPU lacks is refused with
// std::invalid_argument.
void GenerateVoxelMesh(std::span<const int32_t> voxels, int sizeX, int sizeY, int sizeZ,
                       engine::render::MeshData& out, MesherInstructionSet set);

}  // namespace quillast::voxel_engine::jobs
