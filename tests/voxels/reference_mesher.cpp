/*
 * Builds a mesh from a voxel grid by scanning the cells with x outermost and z innermost, and
 * growing a rectangle of equal colour from each open face that no earlier rectangle covers. Run
 * clears the face bits, then Visibility marks the faces of a cell that touch solid neighbours,
 * Cell tests the six directions, Extents measures and marks a rectangle, and Quad writes it out.
 * The face bits in the working copy are the only record of what is done, so the scan order and the
 * order of marking decide which quads come out.
 */
#include "reference_mesher.h"

#include <array>

#include "voxels/engine/mesh_generator_utils.h"
#include "voxels/engine/voxel_descriptor.h"

namespace quillast::voxel_engine::testing {
namespace {

using engine::render::MeshData;
using V = VoxelDescriptor;

// These bits number the directions differently from VoxelDescriptor: left is 1 here but V::Left is
// 8. The two sets must not be mixed; state uses these, the cell words use the others.
constexpr int kVisLeft = 1, kVisRight = 2, kVisTop = 4, kVisFront = 8, kVisBack = 16, kVisDown = 32;

struct Mesher {
  std::vector<int32_t> v;
  int sx, sy, sz;
  MeshData out;

  bool Valid(int x, int y, int z) const {
    return x >= 0 && y >= 0 && z >= 0 && x < sx && y < sy && z < sz;
  }
  // Does no range check, so callers test with Valid first or stay inside the loop limits.
  int32_t& At(int x, int y, int z) { return v[x + sx * (y + sy * z)]; }

  // Returns the directions with a solid neighbour and, as a side effect, sets the matching face
  // bits in the cell's own word. A neighbour outside the grid counts as open. A cell gets these
  // marks only when Run reaches it, so moving this into a pass of its own would change how far
  // earlier rectangles grow.
  int Visibility(int x, int y, int z) {
    int state = 0;
    int32_t& self = At(x, y, z);
    auto test = [&](int nx, int ny, int nz, int vis, int desc) {
      if (Valid(nx, ny, nz) && At(nx, ny, nz) != 0) {
        state |= vis;
        self |= desc;
      }
    };
    test(x - 1, y, z, kVisLeft, V::Left);
    test(x + 1, y, z, kVisRight, V::Right);
    test(x, y + 1, z, kVisTop, V::Top);
    test(x, y, z + 1, kVisFront, V::Front);
    test(x, y, z - 1, kVisBack, V::Back);
    test(x, y - 1, z, kVisDown, V::Down);
    return state;
  }

  // Extents over a plane: cell(p, q) maps plane coordinates to the grid word.
  template <typename Cell>
  void Extents(int p0, int q0, int pEnd, int qEnd, int32_t mask, int32_t start, Cell cell,
               int& count, int& depth) {
    // The first row along p sets the count, and the shortest run along q sets the depth. Runs of
    // 3, 2 and 4 give count 3 and depth 2, so 3 x 2 cells are marked. The caller has checked that
    // the start cell is unmarked and solid, so both results are at least 1.
    count = 0;
    depth = 0;
    auto matches = [&](int p, int q) {
      const int32_t w = cell(p, q);
      return (w & mask) == 0 && MeshGeneratorUtils::IsSameColor(w, start);
    };
    for (int p = p0; p < pEnd; ++p) {
      if (!matches(p, q0)) break;
      ++count;
      int run = 0;
      for (int q = q0; q < qEnd && matches(p, q); ++q) ++run;
      // A column that gets here has a run of at least 1, so a depth of 0 can only mean that none
      // has been measured yet.
      if (depth == 0 || run < depth) depth = run;
    }
    // Marking waits until measuring is over, because a marked cell no longer matches.
    for (int p = p0; p < p0 + count; ++p) {
      for (int q = q0; q < q0 + depth; ++q) cell(p, q) |= mask;
    }
  }

  void Quad(int32_t word, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, std::array<int, 3> t1,
            std::array<int, 3> t2) {
    // Taken before the insert, so that the corner numbers 0 to 3 in t1 and t2 refer to the four
    // new vertices.
    const auto base = static_cast<uint32_t>(out.Positions.size());
    out.Positions.insert(out.Positions.end(), {a, b, c, d});
    const Color32 col = MeshGeneratorUtils::VoxelColor(word);
    const glm::vec4 f(col.r / 255.0f, col.g / 255.0f, col.b / 255.0f, col.a / 255.0f);
    out.Colors.insert(out.Colors.end(), {f, f, f, f});
    for (int i : t1) out.Indices.push_back(base + i);
    for (int i : t2) out.Indices.push_back(base + i);
  }

  void Run() {
    // Face bits left in the input would read as faces already covered and leave holes in the mesh.
    MeshGeneratorUtils::ResetFaces(v);
    for (int x = 0; x < sx; ++x) {
      for (int y = 0; y < sy; ++y) {
        for (int z = 0; z < sz; ++z) {
          if (At(x, y, z) == 0) continue;
          const int state = Visibility(x, y, z);
          // 63 means solid neighbours on all six sides. Cell would emit nothing for it, so this
          // only saves time.
          if (state == 63) continue;
          Cell(x, y, z, state);
        }
      }
    }
    out.SubMeshes.push_back({0, static_cast<int>(out.Indices.size())});
  }

  // Emits up to six quads, in the order bottom, top, back, front, left, right. In the triangles
  // below, the cross product of the first two edges points out of the solid; reordering corners or
  // indices can turn a face around.
  void Cell(int x, int y, int z, int state) {
    const float fx = float(x), fy = float(y), fz = float(z);
    auto xz = [&](int32_t mask, int& w, int& d) {
      Extents(
          x, z, sx, sz, mask, At(x, y, z), [&](int p, int q) -> int32_t& { return At(p, y, q); }, w,
          d);
    };
    auto xy = [&](int32_t mask, int& w, int& h) {
      Extents(
          x, y, sx, sy, mask, At(x, y, z), [&](int p, int q) -> int32_t& { return At(p, q, z); }, w,
          h);
    };
    // The first extent runs along z and the second along y, so a is a depth and b a height in the
    // left and right faces.
    auto zy = [&](int32_t mask, int& d, int& h) {
      Extents(
          z, y, sz, sy, mask, At(x, y, z), [&](int p, int q) -> int32_t& { return At(x, q, p); }, d,
          h);
    };
    int a = 0, b = 0;
    // bottom
    if (!(state & kVisDown) && !(At(x, y, z) & V::Down)) {
      const int32_t word = At(x, y, z);
      xz(V::Down, a, b);
      const float W = float(a), D = float(b);
      Quad(word, {fx + W, fy, fz + D}, {fx, fy, fz}, {fx, fy, fz + D}, {fx + W, fy, fz}, {2, 1, 0},
           {1, 3, 0});
    }
    if (!(state & kVisTop) && !(At(x, y, z) & V::Top)) {
      const int32_t word = At(x, y, z);
      xz(V::Top, a, b);
      const float W = float(a), D = float(b);
      Quad(word, {fx + W, fy + 1, fz + D}, {fx, fy + 1, fz}, {fx, fy + 1, fz + D},
           {fx + W, fy + 1, fz}, {0, 1, 2}, {0, 3, 1});
    }
    if (!(state & kVisBack) && !(At(x, y, z) & V::Back)) {
      const int32_t word = At(x, y, z);
      xy(V::Back, a, b);
      const float W = float(a), H = float(b);
      Quad(word, {fx + W, fy + H, fz}, {fx + W, fy, fz}, {fx, fy, fz}, {fx, fy + H, fz}, {0, 1, 2},
           {3, 0, 2});
    }
    if (!(state & kVisFront) && !(At(x, y, z) & V::Front)) {
      const int32_t word = At(x, y, z);
      xy(V::Front, a, b);
      const float W = float(a), H = float(b);
      Quad(word, {fx + W, fy + H, fz + 1}, {fx, fy + H, fz + 1}, {fx + W, fy, fz + 1},
           {fx, fy, fz + 1}, {0, 1, 2}, {1, 3, 2});
    }
    if (!(state & kVisLeft) && !(At(x, y, z) & V::Left)) {
      const int32_t word = At(x, y, z);
      zy(V::Left, a, b);
      const float D = float(a), H = float(b);
      Quad(word, {fx, fy, fz}, {fx, fy, fz + D}, {fx, fy + H, fz + D}, {fx, fy + H, fz}, {0, 1, 2},
           {3, 0, 2});
    }
    if (!(state & kVisRight) && !(At(x, y, z) & V::Right)) {
      const int32_t word = At(x, y, z);
      zy(V::Right, a, b);
      const float D = float(a), H = float(b);
      Quad(word, {fx + 1, fy, fz}, {fx + 1, fy + H, fz + D}, {fx + 1, fy, fz + D},
           {fx + 1, fy + H, fz}, {0, 1, 2}, {0, 3, 1});
    }
  }
};

}  // namespace

MeshData ReferenceMesh(const std::vector<int32_t>& cells, int sizeX, int sizeY, int sizeZ) {
  // The grid is copied into the mesher, so the caller's cells get no marks. The vector must hold
  // sizeX * sizeY * sizeZ words, since nothing here checks it.
  Mesher m{cells, sizeX, sizeY, sizeZ, {}};
  m.Run();
  // A member of a local object is not moved on return by itself; without std::move the whole mesh
  // would be copied.
  return std::move(m.out);
}

}  // namespace quillast::voxel_engine::testing
