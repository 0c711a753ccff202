#include "voxels/engine/jobs/voxel_mesher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillast::voxel_engine::jobs {
namespace {

using engine::render::MeshData;

enum Face { kDown = 0, kTop, kBack, kFront, kLeft, kRight, kFaceCount };

constexpr uint64_t kAll = ~uint64_t{0};

bool IsSolid(uint32_t word) {
  return (word & ~63u) != 0;
}

#if defined(__SSE2__)
__m128i Load4(const int32_t* words) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(words));
}

// Sixteen all-ones/all-zero lanes packed into one bit each.
unsigned Pack16(__m128i l0, __m128i l1, __m128i l2, __m128i l3) {
  const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(l0, l1), _mm_packs_epi32(l2, l3));
  return static_cast<unsigned>(_mm_movemask_epi8(bytes)) & 0xFFFFu;
}

__m128i EmptyLanes(const int32_t* words) {
  return _mm_cmpeq_epi32(_mm_and_si128(Load4(words), _mm_set1_epi32(~63)), _mm_setzero_si128());
}

#endif

// Bit i set when words[i] is solid (anything above the face bits), for i < count <= 64.
uint64_t SolidBitsX(const int32_t* words, int count) {
  uint64_t bits = 0;
  int i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= count; i += 16) {
    const unsigned empty = Pack16(EmptyLanes(words + i), EmptyLanes(words + i + 4),
                                  EmptyLanes(words + i + 8), EmptyLanes(words + i + 12));
    bits |= static_cast<uint64_t>(~empty & 0xFFFFu) << i;
  }
  for (; i + 4 <= count; i += 4) {
    const __m128i empty = EmptyLanes(words + i);
    const auto solid = static_cast<uint64_t>(~_mm_movemask_ps(_mm_castsi128_ps(empty)) & 15);
    bits |= solid << i;
  }
#endif
  for (; i < count; ++i) bits |= uint64_t{IsSolid(static_cast<uint32_t>(words[i]))} << i;
  return bits;
}

// Bit i set when words[i] and others[i] have the same colour bits (8-31), for i < count <= 64;
// only groups of four that hold a bit of `wanted` are compared.
uint64_t SameColourBits(const int32_t* words, const int32_t* others, int count, uint64_t wanted) {
  uint64_t bits = 0;
#if defined(__SSE2__)
  // One bit per group of four cells that holds a wanted cell.
  uint64_t groups = wanted | (wanted >> 1);
  groups = (groups | (groups >> 2)) & 0x1111111111111111ull;
  const __m128i colourBits = _mm_set1_epi32(~255);
  const __m128i zero = _mm_setzero_si128();
  const int full = count & ~3;
  for (; groups != 0; groups &= groups - 1) {
    const int i = std::countr_zero(groups);
    if (i >= full) break;
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(others + i));
    const __m128i same = _mm_cmpeq_epi32(_mm_and_si128(_mm_xor_si128(a, b), colourBits), zero);
    bits |= static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(same))) << i;
  }
  uint64_t rest = full < 64 ? wanted >> full << full : 0;
#else
  uint64_t rest = wanted;
#endif
  for (; rest != 0; rest &= rest - 1) {
    const int i = std::countr_zero(rest);
    bits |=
        uint64_t{((static_cast<uint32_t>(words[i]) ^ static_cast<uint32_t>(others[i])) >> 8) == 0}
        << i;
  }
  return bits & wanted;
}

template <int J, uint64_t M>
void TransposeStage(uint64_t* a) {
  for (int k = 0; k < 64; k += 2 * J) {
    for (int i = k; i < k + J; ++i) {
      const uint64_t t = ((a[i] >> J) ^ a[i + J]) & M;
      a[i] ^= t << J;
      a[i + J] ^= t;
    }
  }
}

// Transposes a 64 x 64 bit matrix in place: bit c of row r moves to bit r of row c.
void Transpose64(uint64_t* a) {
  TransposeStage<32, 0x00000000FFFFFFFFull>(a);
  TransposeStage<16, 0x0000FFFF0000FFFFull>(a);
  TransposeStage<8, 0x00FF00FF00FF00FFull>(a);
  TransposeStage<4, 0x0F0F0F0F0F0F0F0Full>(a);
  TransposeStage<2, 0x3333333333333333ull>(a);
  TransposeStage<1, 0x5555555555555555ull>(a);
}

// Bits [lo, hi) of one word, 0 <= lo < hi <= 64.
uint64_t Span(int lo, int hi) {
  return (hi == 64 ? kAll : (uint64_t{1} << hi) - 1) & (kAll << lo);
}

// Reused between passes on one thread so that a pass allocates nothing once warm.
struct QuadRecord {
  uint32_t key;
  int32_t x, y, z;
  int32_t a, b;  // extents along the face's two axes
  int32_t face;
};

struct Scratch {
  std::vector<QuadRecord> quads;
  std::vector<uint64_t> bits;   // the planes below, one after the other
  std::vector<uint64_t> xbits;  // the first three planes with rows along x, before transposing
};

// Corner k of a face-f quad at cell (x, y, z) with extents (a, b) is
// (x, y, z) + a * kAlongA[f][k] + b * kAlongB[f][k] + kOffset[f][k]; every value is a small
// integer, so building it in integers and converting once gives the same floats as adding them.
struct CornerTable {
  int32_t alongA[4][3], alongB[4][3], offset[4][3];
  uint32_t triangles[6];
};
constexpr CornerTable kCorners[kFaceCount] = {
    // bottom: a = width (x), b = depth (z)
    {{{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
     {{0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {2, 1, 0, 1, 3, 0}},
    // top
    {{{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
     {{0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
     {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}},
     {0, 1, 2, 0, 3, 1}},
    // back: a = width (x), b = height (y)
    {{{1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}},
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {0, 1, 2, 3, 0, 2}},
    // front
    {{{1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
     {{0, 1, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}},
     {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
     {0, 1, 2, 1, 3, 2}},
    // left: a = depth (z), b = height (y)
    {{{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}},
     {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 0}},
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {0, 1, 2, 3, 0, 2}},
    // right
    {{{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}},
     {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}},
     {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
     {0, 1, 2, 0, 3, 1}},
};

// channel / 255 for every channel value, so that a colour costs three loads.
struct ChannelTable {
  float value[256];
  constexpr ChannelTable() : value() {
    for (int i = 0; i < 256; ++i) value[i] = static_cast<float>(i) / 255.0f;
  }
};
constexpr ChannelTable kChannel{};

#if defined(__SSE2__)
// kCorners in lanes: every corner is origin + offset plus, on some axes, the quad's full extent
// along that axis (extent a on one axis, b on another, per face).
struct CornerLanes {
  alignas(16) int32_t offset[4];
  alignas(16) int32_t axisA[4];  // all ones on the axis that extent a runs along
  alignas(16) int32_t axisB[4];
  alignas(16) int32_t far[4][4];  // all ones where corner k sits at the far end of the extent
  alignas(16) uint32_t triangles[8];
};
constexpr std::array<CornerLanes, kFaceCount> MakeCornerLanes() {
  std::array<CornerLanes, kFaceCount> lanes{};
  for (int f = 0; f < kFaceCount; ++f) {
    for (int i = 0; i < 3; ++i) {
      lanes[f].offset[i] = kCorners[f].offset[0][i];
      for (int k = 0; k < 4; ++k) {
        if (kCorners[f].alongA[k][i] != 0) lanes[f].axisA[i] = -1;
        if (kCorners[f].alongB[k][i] != 0) lanes[f].axisB[i] = -1;
        if (kCorners[f].alongA[k][i] + kCorners[f].alongB[k][i] != 0) lanes[f].far[k][i] = -1;
      }
    }
    for (int i = 0; i < 6; ++i) lanes[f].triangles[i] = kCorners[f].triangles[i];
  }
  return lanes;
}
constexpr std::array<CornerLanes, kFaceCount> kCornerLanes = MakeCornerLanes();
#endif

// Every bit plane has one row per (x, y), row index x * SizeY + y, holding bit z of the cells
// (x, y, z) in W words. Besides the solid cells, two planes say which cells continue the colour
// of their neighbour one step back along y and z (both solid, same colour bits), so that
// rectangles grow by bit tests instead of colour reads. Cover planes mark, per face
// direction, the cells an emitted quad already spans.
class Mesher {
 public:
  Mesher(std::span<const int32_t> voxels, int sx, int sy, int sz, MeshData& out, Scratch& scratch)
      : v_(voxels.data()),
        sx_(sx),
        sy_(sy),
        sz_(sz),
        w_((sz + 63) >> 6),
        out_(out),
        quads_(scratch.quads) {
    const size_t plane = static_cast<size_t>(sx) * sy * w_;
    // Build writes every word of the first three planes; only the cover planes start cleared.
    scratch.bits.resize(plane * (3 + kFaceCount));
    uint64_t* p = scratch.bits.data();
    std::fill(p + 3 * plane, p + (3 + kFaceCount) * plane, uint64_t{0});
    solid_ = p;
    sameY_ = p + plane;
    sameZ_ = p + 2 * plane;
    for (int f = 0; f < kFaceCount; ++f) cover_[f] = p + (3 + f) * plane;
    xRows_ = static_cast<size_t>((sx + 63) >> 6) * sy * sz;
    scratch.xbits.resize(xRows_ * 3);
    xbits_ = scratch.xbits.data();
    scratch.quads.clear();
  }

  void Run() {
    Build();
    for (int x = 0; x < sx_; ++x) {
      for (int y = 0; y < sy_; ++y) VisitRow(x, y);
    }
  }

 private:
  int Row(int x, int y) const { return x * sy_ + y; }
  size_t At(int row, int z) const { return static_cast<size_t>(row) * w_ + (z >> 6); }
  static bool Test(const uint64_t* plane, size_t at, int z) { return (plane[at] >> (z & 63)) & 1u; }
  // The cell's word; cells along x follow it in memory.
  const int32_t* Cell(int x, int y, int z) const {
    return v_ + x + static_cast<size_t>(sx_) * (y + static_cast<size_t>(sy_) * z);
  }
  static uint32_t KeyOf(int32_t word) { return static_cast<uint32_t>(word) >> 8; }
  uint32_t Key(int x, int y, int z) const {
    return static_cast<uint32_t>(
               v_[x + static_cast<size_t>(sx_) * (y + static_cast<size_t>(sy_) * z)]) >>
           8;
  }
  bool Free(int face, int row, int z) const {
    const size_t at = At(row, z);
    return ((solid_[at] & ~cover_[face][at]) >> (z & 63)) & 1u;
  }
  // Solid, not yet covered for the face, and continuing the colour along `same`.
  bool Matches(int face, const uint64_t* same, int row, int z) const {
    const size_t at = At(row, z);
    return ((solid_[at] & ~cover_[face][at] & same[at]) >> (z & 63)) & 1u;
  }
  void MarkRange(int face, int row, int z0, int z1) {
    uint64_t* bits = cover_[face] + static_cast<size_t>(row) * w_;
    for (int z = z0; z < z1;) {
      const int word = z >> 6, lo = z & 63, hi = std::min(64, lo + (z1 - z));
      bits[word] |= Span(lo, hi);
      z += hi - lo;
    }
  }
  // First z in [from, limit) of the row that does not match along `same`; limit if none.
  int FirstMismatch(int face, const uint64_t* same, int row, int from, int limit) const {
    const size_t base = static_cast<size_t>(row) * w_;
    for (int z = from; z < limit;) {
      const int word = z >> 6;
      const size_t at = base + word;
      const uint64_t miss = ~(solid_[at] & ~cover_[face][at] & same[at]) & (kAll << (z & 63));
      if (miss != 0) return std::min(limit, (word << 6) + std::countr_zero(miss));
      z = (word + 1) << 6;
    }
    return limit;
  }
  // Whether every cell z in [z0, z1) of the row matches along `same`.
  bool AllMatch(int face, const uint64_t* same, int row, int z0, int z1) const {
    const size_t base = static_cast<size_t>(row) * w_;
    for (int z = z0; z < z1;) {
      const int word = z >> 6, lo = z & 63, hi = std::min(64, lo + (z1 - z));
      const size_t at = base + word;
      const uint64_t want = Span(lo, hi);
      if ((solid_[at] & ~cover_[face][at] & same[at] & want) != want) return false;
      z += hi - lo;
    }
    return true;
  }

  // Reads the grid once in memory order into x-bit rows (64 cells per word, four at a time),
  // then turns them into the z-bit planes with 64 x 64 bit transposes.
  void Build() {
    const size_t slab = static_cast<size_t>(sx_) * sy_;
    const int xBlocks = (sx_ + 63) >> 6;
    uint64_t* xs = xbits_;
    uint64_t* xy = xbits_ + xRows_;
    uint64_t* xz = xbits_ + 2 * xRows_;
    // x-row (xb, y, z) lives at (xb * sy + y) * sz + z: the rows of one transpose are adjacent.
    auto xrow = [&](int xb, int y, int z) { return (static_cast<size_t>(xb) * sy_ + y) * sz_ + z; };
    const int32_t* row = v_;
    for (int z = 0; z < sz_; ++z) {
      for (int y = 0; y < sy_; ++y, row += sx_) {
        for (int xb = 0; xb < xBlocks; ++xb) {
          const int x0 = xb << 6, n = std::min(64, sx_ - x0);
          const size_t at = xrow(xb, y, z);
          const uint64_t cells = SolidBitsX(row + x0, n);
          xs[at] = cells;
          const uint64_t withBelow = y > 0 ? cells & xs[at - sz_] : 0;
          const uint64_t withBehind = z > 0 ? cells & xs[at - 1] : 0;
          xy[at] = withBelow ? SameColourBits(row + x0, row + x0 - sx_, n, withBelow) : 0;
          xz[at] = withBehind ? SameColourBits(row + x0, row + x0 - slab, n, withBehind) : 0;
        }
      }
    }
    uint64_t block[64];
    for (int xb = 0; xb < xBlocks; ++xb) {
      const int xc = std::min(64, sx_ - (xb << 6));
      for (int y = 0; y < sy_; ++y) {
        for (int zb = 0; zb < w_; ++zb) {
          const int z0 = zb << 6, zc = std::min(64, sz_ - z0);
          const size_t first = xrow(xb, y, z0);
          uint64_t any = 0;
          for (int zi = 0; zi < zc; ++zi) any |= xs[first + zi];
          uint64_t* planes[3] = {solid_, sameY_, sameZ_};
          auto clear = [&](uint64_t* plane) {
            for (int xi = 0; xi < xc; ++xi) {
              plane[static_cast<size_t>(Row((xb << 6) + xi, y)) * w_ + zb] = 0;
            }
          };
          if (any == 0) {
            for (uint64_t* plane : planes) clear(plane);
            continue;
          }
          const uint64_t* sources[3] = {xs, xy, xz};
          for (int k = 0; k < 3; ++k) {
            uint64_t bitsHere = 0;
            for (int zi = 0; zi < zc; ++zi) bitsHere |= block[zi] = sources[k][first + zi];
            if (bitsHere == 0) {
              clear(planes[k]);
              continue;
            }
            for (int zi = zc; zi < 64; ++zi) block[zi] = 0;
            Transpose64(block);
            for (int xi = 0; xi < xc; ++xi) {
              planes[k][static_cast<size_t>(Row((xb << 6) + xi, y)) * w_ + zb] = block[xi];
            }
          }
        }
      }
    }
  }

  void VisitRow(int x, int y) {
    const int row = Row(x, y);
    const uint64_t* s = solid_ + static_cast<size_t>(row) * w_;
    const uint64_t* below = y > 0 ? s - w_ : nullptr;
    const uint64_t* above = y + 1 < sy_ ? s + w_ : nullptr;
    const uint64_t* left = x > 0 ? s - static_cast<size_t>(sy_) * w_ : nullptr;
    const uint64_t* right = x + 1 < sx_ ? s + static_cast<size_t>(sy_) * w_ : nullptr;
    for (int w = 0; w < w_; ++w) {
      const uint64_t cells = s[w];
      if (cells == 0) continue;
      const uint64_t prevTop = w > 0 ? s[w - 1] >> 63 : 0;
      const uint64_t nextLow = w + 1 < w_ ? s[w + 1] & 1u : 0;
      uint64_t vis[kFaceCount];
      vis[kDown] = cells & ~(below ? below[w] : 0);
      vis[kTop] = cells & ~(above ? above[w] : 0);
      vis[kBack] = cells & ~((cells << 1) | prevTop);
      vis[kFront] = cells & ~((cells >> 1) | (nextLow << 63));
      vis[kLeft] = cells & ~(left ? left[w] : 0);
      vis[kRight] = cells & ~(right ? right[w] : 0);
      // Only cells that still start a quad are visited. A quad covers cells of its own face
      // only, possibly later ones of this row, so only that face's pending bits are taken afresh.
      const size_t at = static_cast<size_t>(row) * w_ + w;
      uint64_t pending[kFaceCount];
      for (int f = 0; f < kFaceCount; ++f) pending[f] = vis[f] & ~cover_[f][at];
      while (true) {
        const uint64_t any =
            pending[0] | pending[1] | pending[2] | pending[3] | pending[4] | pending[5];
        if (any == 0) break;
        const uint64_t cell = any & (~any + 1);
        const int z = (w << 6) + std::countr_zero(any);
        EmitPending<kDown>(pending, cell, at, x, y, z);
        EmitPending<kTop>(pending, cell, at, x, y, z);
        EmitPending<kBack>(pending, cell, at, x, y, z);
        EmitPending<kFront>(pending, cell, at, x, y, z);
        EmitPending<kLeft>(pending, cell, at, x, y, z);
        EmitPending<kRight>(pending, cell, at, x, y, z);
      }
    }
  }

  template <int F>
  void EmitPending(uint64_t* pending, uint64_t cell, size_t at, int x, int y, int z) {
    if (pending[F] & cell) {
      EmitFace(F, x, y, z);
      pending[F] &= ~(cover_[F][at] | cell);
    }
  }

  [[gnu::always_inline]] void EmitFace(int face, int x, int y, int z) {
    switch (face) {
      case kDown:
      case kTop:
        GrowXZ(face, x, y, z);
        break;
      case kBack:
      case kFront:
        GrowXY(face, x, y, z);
        break;
      default:
        GrowZY(face, x, y, z);
        break;
    }
  }

  // Bottom and top: columns along x, runs along z.
  void GrowXZ(int face, int x, int y, int z) {
    const int32_t* cells = Cell(x, y, z);
    const uint32_t key0 = KeyOf(cells[0]);
    int count = 0, depth = 0;
    for (int p = x; p < sx_; ++p) {
      const int row = Row(p, y);
      if (p > x && !(Free(face, row, z) && KeyOf(cells[p - x]) == key0)) break;
      ++count;
      depth = FirstMismatch(face, sameZ_, row, z + 1, depth ? z + depth : sz_) - z;
    }
    for (int p = x; p < x + count; ++p) MarkRange(face, Row(p, y), z, z + depth);
    Quad(face, key0, x, y, z, count, depth);
  }

  // Back and front: columns along x, runs along y.
  void GrowXY(int face, int x, int y, int z) {
    const int32_t* cells = Cell(x, y, z);
    const uint32_t key0 = KeyOf(cells[0]);
    int count = 0, depth = 0;
    for (int p = x; p < sx_; ++p) {
      if (p > x && !(Free(face, Row(p, y), z) && KeyOf(cells[p - x]) == key0)) break;
      ++count;
      const int limit = depth ? y + depth : sy_;
      int q = y + 1;
      while (q < limit && Matches(face, sameY_, Row(p, q), z)) ++q;
      depth = q - y;
    }
    const uint64_t bit = uint64_t{1} << (z & 63);
    for (int p = x; p < x + count; ++p) {
      for (int q = y; q < y + depth; ++q) cover_[face][At(Row(p, q), z)] |= bit;
    }
    Quad(face, key0, x, y, z, count, depth);
  }

  // Left and right: columns along z, runs along y. The columns are consecutive bits of one row,
  // and a depth step holds when the next row up matches over all of them at once.
  void GrowZY(int face, int x, int y, int z) {
    const uint32_t key0 = Key(x, y, z);
    const int count = FirstMismatch(face, sameZ_, Row(x, y), z + 1, sz_) - z;
    int q = y + 1;
    while (q < sy_ && AllMatch(face, sameY_, Row(x, q), z, z + count)) ++q;
    const int depth = q - y;
    for (int r = y; r < y + depth; ++r) MarkRange(face, Row(x, r), z, z + count);
    Quad(face, key0, x, y, z, count, depth);
  }

  // Quads are gathered as small records first and written out once their number is known.
  void Quad(int face, uint32_t key, int x, int y, int z, int a, int b) {
    quads_.push_back({key, x, y, z, a, b, face});
  }

 public:
  // Sizes the buffers once (their new elements are left unwritten) and writes each element once.
  void Finish() {
    const size_t n = quads_.size();
    out_.Positions.resize(n * 4);
    out_.Colors.resize(n * 4);
    out_.Indices.resize(n * 6);
    glm::vec3* positions = out_.Positions.data();
    glm::vec4* colours = out_.Colors.data();
    uint32_t* indices = out_.Indices.data();
    for (size_t i = 0; i < n; ++i) {
      Write(quads_[i], static_cast<uint32_t>(i * 4), positions + i * 4, colours + i * 4,
            indices + i * 6);
    }
  }

 private:
#if defined(__SSE2__)
  static __m128i Load(const int32_t* lanes) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
  }

  static void Write(const QuadRecord& q, uint32_t base, glm::vec3* p, glm::vec4* c, uint32_t* t) {
    static_assert(sizeof(glm::vec3) == 12 && sizeof(glm::vec4) == 16);
    static_assert(offsetof(QuadRecord, a) == offsetof(QuadRecord, x) + 12);
    const CornerLanes& lanes = kCornerLanes[q.face];
    // x, y, z, a in one load; the record holds more fields after a.
    const __m128i xyza = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&q.x));
    const __m128i extentA = _mm_shuffle_epi32(xyza, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i extent = _mm_or_si128(_mm_and_si128(extentA, Load(lanes.axisA)),
                                        _mm_and_si128(_mm_set1_epi32(q.b), Load(lanes.axisB)));
    const __m128 origin = _mm_cvtepi32_ps(_mm_add_epi32(xyza, Load(lanes.offset)));
    const __m128 far = _mm_cvtepi32_ps(extent);
    __m128 corner[4];
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
      // Whole numbers far below 2^24: adding in floats is exact. Lane 3 is never stored.
      corner[k] = _mm_add_ps(origin, _mm_and_ps(far, _mm_castsi128_ps(Load(lanes.far[k]))));
    }
    // Four packed xyz corners are three full stores.
    float* out = reinterpret_cast<float*>(p);
    const __m128 z0x1 = _mm_shuffle_ps(corner[0], corner[1], _MM_SHUFFLE(0, 0, 2, 2));
    _mm_storeu_ps(out, _mm_shuffle_ps(corner[0], z0x1, _MM_SHUFFLE(2, 0, 1, 0)));
    _mm_storeu_ps(out + 4, _mm_shuffle_ps(corner[1], corner[2], _MM_SHUFFLE(1, 0, 2, 1)));
    const __m128 z2x3 = _mm_shuffle_ps(corner[2], corner[3], _MM_SHUFFLE(0, 0, 2, 2));
    _mm_storeu_ps(out + 8, _mm_shuffle_ps(z2x3, corner[3], _MM_SHUFFLE(2, 1, 2, 0)));

    const __m128i first = _mm_set1_epi32(static_cast<int32_t>(base));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(t),
                     _mm_add_epi32(first, _mm_load_si128(reinterpret_cast<const __m128i*>(
                                              lanes.triangles))));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(t + 4),
                     _mm_add_epi32(first, _mm_load_si128(reinterpret_cast<const __m128i*>(
                                              lanes.triangles + 4))));

    // The key's bytes are blue, green, red: widen them to lanes red, green, blue, 255. Dividing
    // by 255 lane-wise rounds exactly as the scalar division does.
    const __m128i zero = _mm_setzero_si128();
    const __m128i bgr = _mm_unpacklo_epi16(
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int32_t>(q.key)), zero), zero);
    const __m128i rgba = _mm_or_si128(_mm_shuffle_epi32(bgr, _MM_SHUFFLE(3, 0, 1, 2)),
                                      _mm_setr_epi32(0, 0, 0, 255));
    const __m128 colour = _mm_div_ps(_mm_cvtepi32_ps(rgba), _mm_set1_ps(255.0f));
    float* rgbaOut = reinterpret_cast<float*>(c);
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) _mm_storeu_ps(rgbaOut + 4 * k, colour);
  }
#else
  static void Write(const QuadRecord& q, uint32_t base, glm::vec3* p, glm::vec4* c, uint32_t* t) {
    const CornerTable& table = kCorners[q.face];
    const int32_t origin[3] = {q.x, q.y, q.z};
    for (int k = 0; k < 4; ++k) {
      float corner[3];
      for (int i = 0; i < 3; ++i) {
        corner[i] = static_cast<float>(origin[i] + q.a * table.alongA[k][i] +
                                       q.b * table.alongB[k][i] + table.offset[k][i]);
      }
      p[k] = glm::vec3(corner[0], corner[1], corner[2]);
    }
    for (int i = 0; i < 6; ++i) t[i] = base + table.triangles[i];
    const glm::vec4 colour(kChannel.value[(q.key >> 16) & 255u], kChannel.value[(q.key >> 8) & 255u],
                           kChannel.value[q.key & 255u], 1.0f);
    c[0] = c[1] = c[2] = c[3] = colour;
  }
#endif

  const int32_t* v_;
  int sx_, sy_, sz_, w_;
  MeshData& out_;
  std::vector<QuadRecord>& quads_;
  uint64_t* solid_ = nullptr;
  uint64_t* sameY_ = nullptr;
  uint64_t* sameZ_ = nullptr;
  uint64_t* cover_[kFaceCount] = {};
  uint64_t* xbits_ = nullptr;
  size_t xRows_ = 0;
};

}  // namespace

void GenerateVoxelMesh(std::span<const int32_t> voxels, int sizeX, int sizeY, int sizeZ,
                       MeshData& out) {
  if (sizeX < 0 || sizeY < 0 || sizeZ < 0 ||
      static_cast<int64_t>(voxels.size()) != int64_t{sizeX} * sizeY * sizeZ) {
    throw std::invalid_argument("GenerateVoxelMesh: " + std::to_string(voxels.size()) +
                                " words for a " + std::to_string(sizeX) + " x " +
                                std::to_string(sizeY) + " x " + std::to_string(sizeZ) + " grid");
  }
  out.Clear();
  if (!voxels.empty()) {
    thread_local Scratch scratch;
    Mesher mesher(voxels, sizeX, sizeY, sizeZ, out, scratch);
    mesher.Run();
    mesher.Finish();
  }
  out.SubMeshes.push_back({0, static_cast<int>(out.Indices.size())});
}

}  // namespace quillast::voxel_engine::jobs
