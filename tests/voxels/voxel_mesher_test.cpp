/*
 * Checks the voxel mesher in two ways: small grids with quad counts, corners and normals worked
 * out by hand, and larger random, banded and generated grids compared with a reference mesher. The
 * comparison is exact, including the order of vertices and indices, and is repeated for each
 * instruction set the CPU supports. A change to the merging order therefore fails here even if the
 * surface looks the same.
 */
#include "voxels/engine/jobs/voxel_mesher.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <random>

#include "reference_mesher.h"
#include "tools/voxelgen/voxelgen.h"
#include "voxels/engine/native_array3d.h"
#include "voxels/engine/voxel_descriptor.h"

namespace quillast::voxel_engine::jobs {
namespace {

using engine::render::MeshData;

constexpr int32_t kRed = VoxelDescriptor::Make(200, 10, 10);
constexpr int32_t kBlue = VoxelDescriptor::Make(10, 10, 200);

MeshData Mesh(const NativeArray3d<int32_t>& grid) {
  MeshData out;
  GenerateVoxelMesh(grid.Cells(), grid.SizeX(), grid.SizeY(), grid.SizeZ(), out);
  return out;
}

// Each quad has four vertices of its own, so 24 positions make 6 quads.
int Quads(const MeshData& mesh) {
  return static_cast<int>(mesh.Positions.size() / 4);
}

NativeArray3d<int32_t> Filled(int sx, int sy, int sz, int32_t word) {
  NativeArray3d<int32_t> grid(sx, sy, sz);
  for (int32_t& w : grid.Cells()) w = word;
  return grid;
}

// Hidden faces are dropped and visible neighbours merge only within one colour. Two touching cubes
// have 12 faces less the 2 between them, so 10 for two colours; in one colour the four long sides
// merge in pairs, which leaves 4 + 2 ends = 6.
TEST(VoxelMesherTest, QuadCountTable) {
  struct Case {
    const char* name;
    NativeArray3d<int32_t> grid;
    int quads;
  };
  NativeArray3d<int32_t> twoColours(2, 1, 1);
  twoColours(0, 0, 0) = kRed;
  twoColours(1, 0, 0) = kBlue;
  NativeArray3d<int32_t> buried = Filled(3, 3, 3, kRed);  // centre hidden on all six sides
  NativeArray3d<int32_t> lowBitsOnly(1, 1, 1);
  // Only the low six bits are set, and these do not make a voxel: the cell counts as empty
  // although its word is not zero.
  lowBitsOnly(0, 0, 0) = 0x3F;
  const std::vector<Case> cases = {
      {"single voxel", Filled(1, 1, 1, kRed), 6},
      {"bar of two", Filled(2, 1, 1, kRed), 6},
      {"two colours touching", twoColours, 10},
      {"solid 3x3x3", buried, 6},
      {"empty grid", NativeArray3d<int32_t>(4, 4, 4), 0},
      {"face bits only", lowBitsOnly, 0},
      {"bits 6-7 keep a black voxel solid", Filled(1, 1, 1, 0xC0), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData mesh = Mesh(c.grid);
    EXPECT_EQ(Quads(mesh), c.quads);
    EXPECT_EQ(mesh.Indices.size(), static_cast<size_t>(c.quads) * 6);
    EXPECT_EQ(mesh.Colors.size(), mesh.Positions.size());
    // The single submesh is there even for an empty grid, with an index count of 0.
    ASSERT_EQ(mesh.SubMeshes.size(), 1u);
    EXPECT_EQ(mesh.SubMeshes[0].IndexCount, c.quads * 6);
  }
}

TEST(VoxelMesherTest, SingleVoxelIsAnOutwardCubeInItsColour) {
  // The low bits 0x15 must not leak into the colour: 255, 51 and 0 become 1.0, 51/255 = 0.2 and
  // 0.0.
  const MeshData mesh = Mesh(Filled(1, 1, 1, VoxelDescriptor::Make(255, 51, 0) | 0x15));
  ASSERT_EQ(mesh.Positions.size(), 24u);
  for (const glm::vec4& c : mesh.Colors) EXPECT_EQ(c, glm::vec4(1.0f, 0.2f, 0.0f, 1.0f));
  // Faces come bottom, top, back, front, left, right; each triangle winds outward.
  const glm::vec3 normals[6] = {{0, -1, 0}, {0, 1, 0},  {0, 0, -1},
                                {0, 0, 1},  {-1, 0, 0}, {1, 0, 0}};
  for (size_t t = 0; t < mesh.Indices.size() / 3; ++t) {
    const glm::vec3 a = mesh.Positions[mesh.Indices[3 * t]];
    const glm::vec3 b = mesh.Positions[mesh.Indices[3 * t + 1]];
    const glm::vec3 c = mesh.Positions[mesh.Indices[3 * t + 2]];
    // The cross product is as long as twice the triangle's area. Half a unit square gives length
    // 1, so it can be compared with the unit normal without normalizing.
    const glm::vec3 n = glm::cross(b - a, c - a);
    // Two triangles make a face, so triangles 6 and 7 both belong to face 3, the front.
    EXPECT_EQ(n, normals[t / 2]) << "triangle " << t;
  }
}

TEST(VoxelMesherTest, GreedyRectanglesFollowTheColumnRule) {
  // (0,0,0), (0,0,1), (1,0,0) in a 2x1x2 grid: bottom quads W=2,D=1 at z=0 then one at z=1.
  NativeArray3d<int32_t> ell(2, 1, 2);
  // The first quad grows along x over both cells at z=0. It cannot grow to z=1, where (1,0,1) is
  // empty, so (0,0,1) gets a quad of its own.
  ell(0, 0, 0) = ell(0, 0, 1) = ell(1, 0, 0) = kRed;
  const MeshData mesh = Mesh(ell);
  ASSERT_GE(Quads(mesh), 2);
  EXPECT_EQ(mesh.Positions[0], glm::vec3(2, 0, 1));  // corner a = (x+W, y, z+D)
  EXPECT_EQ(mesh.Positions[1], glm::vec3(0, 0, 0));
  std::vector<glm::vec3> bottomStarts;
  for (size_t q = 0; q < mesh.Positions.size(); q += 4) {
    // Only quads with all four corners at y=0 are bottom faces; the sides also have corners at
    // y=1. The second vertex is the low corner, where the rectangle starts.
    if (mesh.Positions[q].y == 0 && mesh.Positions[q + 1].y == 0 && mesh.Positions[q + 2].y == 0 &&
        mesh.Positions[q + 3].y == 0) {
      bottomStarts.push_back(mesh.Positions[q + 1]);
    }
  }
  EXPECT_EQ(bottomStarts, (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 1}}));

  // (0,1,0),(1,1,0) over a solid (1,0,0): one bottom quad 2 wide at y=1, partly over (1,0,0).
  NativeArray3d<int32_t> overhang(2, 2, 1);
  // The bottom of (1,1,0) is hidden by the cell below, yet it does not stop a run that began at
  // the visible (0,1,0). The corners looked for are (0+2, 1, 0+1) and (0, 1, 0).
  overhang(0, 1, 0) = overhang(1, 1, 0) = overhang(1, 0, 0) = kRed;
  const MeshData m2 = Mesh(overhang);
  bool found = false;
  for (size_t q = 0; q < m2.Positions.size(); q += 4) {
    if (m2.Positions[q] == glm::vec3(2, 1, 1) && m2.Positions[q + 1] == glm::vec3(0, 1, 0)) {
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

void ExpectSameOne(const MeshData& fast, const MeshData& ref) {
  ASSERT_EQ(fast.Positions.size(), ref.Positions.size());
  // Comparing inside EXPECT_TRUE reports a plain false on a mismatch instead of printing the
  // elements of large vectors.
  EXPECT_TRUE(fast.Positions == ref.Positions);
  EXPECT_TRUE(fast.Colors == ref.Colors);
  EXPECT_TRUE(fast.Indices == ref.Indices);
  EXPECT_TRUE(fast.SubMeshes == ref.SubMeshes);
}

// Every instruction set this CPU runs gives the reference mesh, the same one twice in a row
// (the pass reuses its scratch).
void ExpectSame(const NativeArray3d<int32_t>& grid, const MeshData& ref) {
  for (MesherInstructionSet set : {MesherInstructionSet::Baseline, MesherInstructionSet::Avx2}) {
    if (!MesherInstructionSetSupported(set)) continue;
    SCOPED_TRACE(set == MesherInstructionSet::Avx2 ? "avx2" : "baseline");
    // Kept across both rounds, so the second one writes into a mesh that is already filled;
    // anything left over from the first would show as a difference.
    MeshData out;
    for (int round = 0; round < 2; ++round) {
      GenerateVoxelMesh(grid.Cells(), grid.SizeX(), grid.SizeY(), grid.SizeZ(), out, set);
      ExpectSameOne(out, ref);
    }
  }
}

TEST(VoxelMesherTest, MatchesTheReferenceOnRandomGrids) {
  std::mt19937 rng(1234);
  // A trial draws from the first one, two or four entries. The third is black, kept solid by 0x40;
  // the fourth has low bits only and so acts as an empty cell that is not zero.
  const int32_t palette[4] = {kRed, kBlue, VoxelDescriptor::Make(0, 0, 0) | 0x40, 0x3F};
  struct Shape {
    int sx, sy, sz;
  };
  const Shape shapes[] = {{1, 1, 1},  {3, 4, 5},   {8, 8, 8},   {17, 9, 70},
                          {2, 65, 3}, {65, 2, 64}, {5, 3, 130}, {24, 24, 24}};
  int trial = 0;
  for (const Shape& s : shapes) {
    for (double density : {0.1, 0.5, 0.9, 1.0}) {
      for (int colours : {1, 2, 4}) {
        SCOPED_TRACE(::testing::Message() << s.sx << "x" << s.sy << "x" << s.sz << " density "
                                          << density << " colours " << colours << " #" << trial++);
        NativeArray3d<int32_t> grid(s.sx, s.sy, s.sz);
        std::bernoulli_distribution full(density);
        std::uniform_int_distribution<int> pick(0, colours - 1);
        std::uniform_int_distribution<int> low(0, 255);
        for (int32_t& w : grid.Cells()) {
          // Random low six bits are mixed into each word: cells of one colour must still merge
          // when these bits differ.
          if (full(rng)) w = palette[pick(rng)] | (low(rng) & 0x3F);
        }
        ExpectSame(grid, testing::ReferenceMesh(grid.ToArray(), s.sx, s.sy, s.sz));
      }
    }
  }
}

TEST(VoxelMesherTest, MatchesTheReferenceOnStructuredGrids) {
  // Long same-colour runs exercise the merging paths that random noise rarely reaches.
  std::mt19937 rng(99);
  for (int trial = 0; trial < 20; ++trial) {
    const int sx = 4 + trial % 7, sy = 3 + trial % 5, sz = 60 + trial;
    NativeArray3d<int32_t> grid(sx, sy, sz);
    std::uniform_int_distribution<int> coin(0, 9);
    for (int z = 0; z < sz; ++z) {
      for (int y = 0; y < sy; ++y) {
        for (int x = 0; x < sx; ++x) {
          const int r = coin(rng);
          // Of ten equally likely draws, 0 to 6 give the band colour, 7 and 8 leave the cell empty
          // and 9 puts in blue. Bands are 9 deep in z and 2 high in y: at y=0, z from 0 to 8 is
          // blue and z from 9 to 17 is red.
          if (r < 7) grid(x, y, z) = (z / 9 + y / 2) % 2 ? kRed : kBlue;
          if (r == 9) grid(x, y, z) = kBlue;
        }
      }
    }
    SCOPED_TRACE(trial);
    ExpectSame(grid, testing::ReferenceMesh(grid.ToArray(), sx, sy, sz));
  }
}

TEST(VoxelMesherTest, MatchesTheReferenceOnLargeMeshes) {
  // A checkerboard has no two touching cells: every face is its own quad, and the mesh fills
  // its buffers to the bound sized up front.
  NativeArray3d<int32_t> checkerboard(40, 40, 40);
  for (int z = 0; z < 40; ++z) {
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) checkerboard(x, y, z) = (x + y + z) % 2 ? kRed : 0;
    }
  }
  ExpectSame(checkerboard, testing::ReferenceMesh(checkerboard.ToArray(), 40, 40, 40));
  // Half of the 64000 cells are solid, and each of these 32000 shows all six faces, which makes
  // 192000 quads.
  EXPECT_EQ(Quads(Mesh(checkerboard)), 6 * 40 * 40 * 40 / 2);

  const auto building =
      tarnwell::tools::voxelgen::Building(tarnwell::tools::voxelgen::DefaultBuilding(32, 64, 32));
  ExpectSame(building, testing::ReferenceMesh(building.ToArray(), 32, 64, 32));
}

TEST(VoxelMesherTest, RejectsAWordCountThatDoesNotMatchTheSizes) {
  MeshData out;
  // The sizes ask for 2 * 2 * 2 = 8 words and only 5 are given, so the call has to throw instead
  // of reading past the end.
  const std::vector<int32_t> words(5, kRed);
  EXPECT_THROW(GenerateVoxelMesh(words, 2, 2, 2, out), std::invalid_argument);
}

}  // namespace
}  // namespace quillast::voxel_engine::jobs
