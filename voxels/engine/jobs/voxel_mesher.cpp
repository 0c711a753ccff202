#include "voxels/engine/jobs/voxel_mesher.h"

#include <algorithm>
#include <array>
#include <bit>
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

// Transposes a 64 x 64 bit matrix in place: bit c of row r moves to bit r of row c.
void Transpose64(uint64_t a[64]) {
  uint64_t m = 0x00000000FFFFFFFFull;
  for (int j = 32; j != 0; j >>= 1, m ^= m << j) {
    for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
      const uint64_t t = ((a[k] >> j) ^ a[k | j]) & m;
      a[k] ^= t << j;
      a[k | j] ^= t;
    }
  }
}

// Bit i set when words[i] is solid (anything above the face bits), for i < count <= 64.
uint64_t SolidBitsX(const int32_t* words, int count) {
  uint64_t bits = 0;
  int i = 0;
#if defined(__SSE2__)
  const __m128i faceBits = _mm_set1_epi32(~63);
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= count; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i));
    const __m128i empty = _mm_cmpeq_epi32(_mm_and_si128(v, faceBits), zero);
    const auto solid = static_cast<uint64_t>(~_mm_movemask_ps(_mm_castsi128_ps(empty)) & 15);
    bits |= solid << i;
  }
#endif
  for (; i < count; ++i) bits |= uint64_t{(static_cast<uint32_t>(words[i]) & ~63u) != 0} << i;
  return bits;
}

// Reused between passes on one thread so that a pass allocates nothing once warm.
struct Scratch {
  std::vector<uint64_t> solid;
  std::vector<uint64_t> cover;  // kFaceCount planes of the same shape as solid
  std::vector<uint64_t> xbits;  // x-bit rows of the grid, 64 cells per word
};

// Bit rows run along z: row (x, y) holds bit z of cell (x, y, z), W words per row.
class Mesher {
 public:
  Mesher(std::span<const int32_t> voxels, int sx, int sy, int sz, MeshData& out, Scratch& scratch)
      : v_(voxels.data()), sx_(sx), sy_(sy), sz_(sz), w_((sz + 63) >> 6), out_(out) {
    const size_t rows = static_cast<size_t>(sx) * static_cast<size_t>(sy);
    const size_t words = rows * static_cast<size_t>(w_);
    scratch.solid.resize(words);
    scratch.cover.assign(words * kFaceCount, 0);
    scratch.xbits.resize(static_cast<size_t>((sx + 63) >> 6) * sy * sz);
    solid_ = scratch.solid.data();
    xbits_ = scratch.xbits.data();
    for (int f = 0; f < kFaceCount; ++f) cover_[f] = scratch.cover.data() + words * f;
  }

  void Run() {
    Build();
    for (int x = 0; x < sx_; ++x) {
      for (int y = 0; y < sy_; ++y) VisitRow(x, y);
    }
  }

 private:
  int Row(int x, int y) const { return x * sy_ + y; }
  // Colour bits 8-31 of a word.
  uint32_t Key(int x, int y, int z) const {
    return static_cast<uint32_t>(
               v_[x + static_cast<size_t>(sx_) * (y + static_cast<size_t>(sy_) * z)]) >>
           8;
  }
  bool Bit(const uint64_t* bits, int row, int z) const {
    return (bits[static_cast<size_t>(row) * w_ + (z >> 6)] >> (z & 63)) & 1u;
  }
  bool Free(int face, int row, int z) const {
    return Bit(solid_, row, z) && !Bit(cover_[face], row, z);
  }
  void Mark(int face, int row, int z) {
    cover_[face][static_cast<size_t>(row) * w_ + (z >> 6)] |= uint64_t{1} << (z & 63);
  }
  // Sets bits [z0, z1) of a row.
  void MarkRange(int face, int row, int z0, int z1) {
    uint64_t* bits = cover_[face] + static_cast<size_t>(row) * w_;
    while (z0 < z1) {
      const int word = z0 >> 6, lo = z0 & 63;
      const int hi = std::min(64, lo + (z1 - z0));
      const uint64_t m = (hi == 64 ? ~uint64_t{0} : (uint64_t{1} << hi) - 1) & (~uint64_t{0} << lo);
      bits[word] |= m;
      z0 += hi - lo;
    }
  }
  // First z in [from, limit) whose cell is empty or already covered for this face; limit if none.
  int FirstBlocked(int face, int row, int from, int limit) const {
    const uint64_t* s = solid_ + static_cast<size_t>(row) * w_;
    const uint64_t* c = cover_[face] + static_cast<size_t>(row) * w_;
    int z = from;
    while (z < limit) {
      const int word = z >> 6;
      const uint64_t blocked = ~(s[word] & ~c[word]) & (~uint64_t{0} << (z & 63));
      if (blocked != 0) return std::min(limit, (word << 6) + std::countr_zero(blocked));
      z = (word + 1) << 6;
    }
    return limit;
  }

  // Solid bits of the z-rows: x-bit rows read from the grid in memory order, then turned into
  // z-bit rows by 64 x 64 bit transposes.
  void Build() {
    const int xBlocks = (sx_ + 63) >> 6;
    uint64_t* xbits = xbits_;  // [(xb * sy + y) * sz + z]
    const int32_t* cell = v_;
    for (int z = 0; z < sz_; ++z) {
      for (int y = 0; y < sy_; ++y, cell += sx_) {
        for (int xb = 0; xb < xBlocks; ++xb) {
          xbits[(static_cast<size_t>(xb) * sy_ + y) * sz_ + z] =
              SolidBitsX(cell + (xb << 6), std::min(64, sx_ - (xb << 6)));
        }
      }
    }
    uint64_t block[64];
    for (int xb = 0; xb < xBlocks; ++xb) {
      const int xc = std::min(64, sx_ - (xb << 6));
      for (int y = 0; y < sy_; ++y) {
        const uint64_t* rows = xbits + (static_cast<size_t>(xb) * sy_ + y) * sz_;
        for (int zb = 0; zb < w_; ++zb) {
          const int zc = std::min(64, sz_ - (zb << 6));
          uint64_t any = 0;
          for (int zi = 0; zi < zc; ++zi) any |= block[zi] = rows[(zb << 6) + zi];
          if (any != 0) {
            std::fill(block + zc, block + 64, uint64_t{0});
            Transpose64(block);
          }
          for (int xi = 0; xi < xc; ++xi) {
            solid_[static_cast<size_t>(Row((xb << 6) + xi, y)) * w_ + zb] = any ? block[xi] : 0;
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
      // Only cells that still start a quad are visited; emitting a quad may cover later cells of
      // this row, so the pending faces are taken afresh after each cell.
      uint64_t remaining = ~uint64_t{0};
      const size_t at = static_cast<size_t>(row) * w_ + w;
      while (true) {
        uint64_t any = 0;
        for (int f = 0; f < kFaceCount; ++f) any |= vis[f] & ~cover_[f][at];
        any &= remaining;
        if (any == 0) break;
        const int bit = std::countr_zero(any);
        const int z = (w << 6) + bit;
        for (int f = 0; f < kFaceCount; ++f) {
          if (((vis[f] & ~cover_[f][at]) >> bit) & 1u) EmitFace(f, x, y, z);
        }
        remaining = bit == 63 ? 0 : ~uint64_t{0} << (bit + 1);
      }
    }
  }

  void EmitFace(int face, int x, int y, int z) {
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
    const uint32_t key0 = Key(x, y, z);
    int count = 0, depth = 0;
    for (int p = x; p < sx_; ++p) {
      const int row = Row(p, y);
      if (!Free(face, row, z) || Key(p, y, z) != key0) break;
      ++count;
      const int limit = FirstBlocked(face, row, z + 1, depth ? z + depth : sz_);
      int q = z + 1;
      while (q < limit && Key(p, y, q) == key0) ++q;
      depth = q - z;  // never longer than the depth so far: the limit stops it there
    }
    for (int p = x; p < x + count; ++p) MarkRange(face, Row(p, y), z, z + depth);
    const float fx = float(x), fy = float(y), fz = float(z), W = float(count), D = float(depth);
    if (face == kDown) {
      Quad(key0, {fx + W, fy, fz + D}, {fx, fy, fz}, {fx, fy, fz + D}, {fx + W, fy, fz},
           {2, 1, 0, 1, 3, 0});
    } else {
      Quad(key0, {fx + W, fy + 1, fz + D}, {fx, fy + 1, fz}, {fx, fy + 1, fz + D},
           {fx + W, fy + 1, fz}, {0, 1, 2, 0, 3, 1});
    }
  }

  // Back and front: columns along x, runs along y.
  void GrowXY(int face, int x, int y, int z) {
    const uint32_t key0 = Key(x, y, z);
    int count = 0, depth = 0;
    for (int p = x; p < sx_; ++p) {
      if (!Free(face, Row(p, y), z) || Key(p, y, z) != key0) break;
      ++count;
      const int limit = depth ? y + depth : sy_;
      int q = y + 1;
      while (q < limit && Free(face, Row(p, q), z) && Key(p, q, z) == key0) ++q;
      depth = q - y;
    }
    for (int p = x; p < x + count; ++p) {
      for (int q = y; q < y + depth; ++q) Mark(face, Row(p, q), z);
    }
    const float fx = float(x), fy = float(y), fz = float(z), W = float(count), H = float(depth);
    if (face == kBack) {
      Quad(key0, {fx + W, fy + H, fz}, {fx + W, fy, fz}, {fx, fy, fz}, {fx, fy + H, fz},
           {0, 1, 2, 3, 0, 2});
    } else {
      Quad(key0, {fx + W, fy + H, fz + 1}, {fx, fy + H, fz + 1}, {fx + W, fy, fz + 1},
           {fx, fy, fz + 1}, {0, 1, 2, 1, 3, 2});
    }
  }

  // Left and right: columns along z, runs along y.
  void GrowZY(int face, int x, int y, int z) {
    const uint32_t key0 = Key(x, y, z);
    const int row0 = Row(x, y);
    int count = 0, depth = 0;
    for (int p = z; p < sz_; ++p) {
      if (!Free(face, row0, p) || Key(x, y, p) != key0) break;
      ++count;
      const int limit = depth ? y + depth : sy_;
      int q = y + 1;
      while (q < limit && Free(face, Row(x, q), p) && Key(x, q, p) == key0) ++q;
      depth = q - y;
    }
    for (int q = y; q < y + depth; ++q) MarkRange(face, Row(x, q), z, z + count);
    const float fx = float(x), fy = float(y), fz = float(z), D = float(count), H = float(depth);
    if (face == kLeft) {
      Quad(key0, {fx, fy, fz}, {fx, fy, fz + D}, {fx, fy + H, fz + D}, {fx, fy + H, fz},
           {0, 1, 2, 3, 0, 2});
    } else {
      Quad(key0, {fx + 1, fy, fz}, {fx + 1, fy + H, fz + D}, {fx + 1, fy, fz + D},
           {fx + 1, fy + H, fz}, {0, 1, 2, 0, 3, 1});
    }
  }

  void Quad(uint32_t key, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
            const std::array<uint32_t, 6>& triangles) {
    const auto base = static_cast<uint32_t>(out_.Positions.size());
    out_.Positions.push_back(a);
    out_.Positions.push_back(b);
    out_.Positions.push_back(c);
    out_.Positions.push_back(d);
    const glm::vec4 colour(static_cast<float>((key >> 16) & 255u) / 255.0f,
                           static_cast<float>((key >> 8) & 255u) / 255.0f,
                           static_cast<float>(key & 255u) / 255.0f, 1.0f);
    for (int i = 0; i < 4; ++i) out_.Colors.push_back(colour);
    for (uint32_t t : triangles) out_.Indices.push_back(base + t);
  }

  const int32_t* v_;
  int sx_, sy_, sz_, w_;
  MeshData& out_;
  uint64_t* solid_ = nullptr;
  uint64_t* xbits_ = nullptr;
  uint64_t* cover_[kFaceCount] = {};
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
    Mesher(voxels, sizeX, sizeY, sizeZ, out, scratch).Run();
  }
  out.SubMeshes.push_back({0, static_cast<int>(out.Indices.size())});
}

}  // namespace quillast::voxel_engine::jobs
