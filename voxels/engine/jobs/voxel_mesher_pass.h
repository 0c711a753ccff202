// The greedy meshing pass, textually included twice by voxel_mesher.cpp: once for the
// baseline instruction set and once for CPUs with AVX2, each copy in its own namespace.
// VOXEL_MESHER_AVX2 says which copy is being compiled. Not a header to include elsewhere.

#if VOXEL_MESHER_AVX2
constexpr int kLanes = 8;

__m256i LoadLanes(const int32_t* words) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words));
}

// Lanes i with words[i] empty (nothing above the face bits), one bit each.
unsigned EmptyMask(const int32_t* words) {
  const __m256i lanes = _mm256_and_si256(LoadLanes(words), _mm256_set1_epi32(~63));
  return static_cast<unsigned>(
      _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(lanes, _mm256_setzero_si256()))));
}

// Lanes i where words[i] and others[i] have the same colour bits (8-31), one bit each.
unsigned SameColourMask(const int32_t* words, const int32_t* others) {
  const __m256i diff = _mm256_xor_si256(LoadLanes(words), LoadLanes(others));
  const __m256i lanes = _mm256_and_si256(diff, _mm256_set1_epi32(~255));
  return static_cast<unsigned>(
      _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(lanes, _mm256_setzero_si256()))));
}
#elif defined(__SSE2__)
constexpr int kLanes = 4;

__m128i LoadLanes(const int32_t* words) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(words));
}

unsigned EmptyMask(const int32_t* words) {
  const __m128i lanes = _mm_and_si128(LoadLanes(words), _mm_set1_epi32(~63));
  return static_cast<unsigned>(
      _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(lanes, _mm_setzero_si128()))));
}

unsigned SameColourMask(const int32_t* words, const int32_t* others) {
  const __m128i diff = _mm_xor_si128(LoadLanes(words), LoadLanes(others));
  const __m128i lanes = _mm_and_si128(diff, _mm_set1_epi32(~255));
  return static_cast<unsigned>(
      _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(lanes, _mm_setzero_si128()))));
}
#else
constexpr int kLanes = 4;

unsigned EmptyMask(const int32_t* words) {
  unsigned bits = 0;
  for (int i = 0; i < kLanes; ++i) {
    bits |= unsigned{(static_cast<uint32_t>(words[i]) & ~63u) == 0} << i;
  }
  return bits;
}

unsigned SameColourMask(const int32_t* words, const int32_t* others) {
  unsigned bits = 0;
  for (int i = 0; i < kLanes; ++i) {
    const auto diff = static_cast<uint32_t>(words[i]) ^ static_cast<uint32_t>(others[i]);
    bits |= unsigned{(diff >> 8) == 0} << i;
  }
  return bits;
}
#endif

// The builtin rather than std::popcount: the library's template is compiled for the
// baseline instruction set, not for this copy's.
[[gnu::always_inline]] inline int PopCount(uint64_t bits) {
  return __builtin_popcountll(bits);
}

#if VOXEL_MESHER_AVX2
[[gnu::always_inline]] inline __m128 MulAdd(__m128 a, __m128 b, __m128 c) {
  return _mm_fmadd_ps(a, b, c);
}
#elif defined(__SSE2__)
// a * b + c; on the whole numbers the mesher uses, exact with or without a fused step.
[[gnu::always_inline]] inline __m128 MulAdd(__m128 a, __m128 b, __m128 c) {
  return _mm_add_ps(_mm_mul_ps(a, b), c);
}
#endif

// p, as a value the compiler cannot see through. Without it, the compiler keeps the address of
// every field of a table row in a register of its own, and spills them in the hot loops.
template <class T>
[[gnu::always_inline]] inline const T* Opaque(const T* p) {
  asm("" : "+r"(p));
  return p;
}

// Bits [0, n) of one word, 0 <= n <= 64.
[[gnu::always_inline]] inline uint64_t LowBits(int n) {
#if VOXEL_MESHER_AVX2
  return _bzhi_u64(kAll, static_cast<unsigned>(n));  // keeps all 64 for n = 64
#else
  return n >= 64 ? kAll : (uint64_t{1} << n) - 1;
#endif
}

// Bit i set when words[i] is solid (anything above the face bits), for i < n <= 64. Reads
// only words[0, n): the last run of lanes overlaps the one before instead of reading past n.
[[gnu::always_inline]] inline uint64_t SolidBits(const int32_t* words, int n) {
  uint64_t empty = 0;
  if (n < kLanes) {
    for (int i = 0; i < n; ++i) {
      empty |= uint64_t{(static_cast<uint32_t>(words[i]) & ~63u) == 0} << i;
    }
  } else {
    for (int i = 0; i < n; i += kLanes) {
      const int at = std::min(i, n - kLanes);
      empty |= uint64_t{EmptyMask(words + at)} << at;
    }
  }
  return ~empty & LowBits(n);
}

// Bit i set when words[i] and others[i] have the same colour bits (8-31), kept only where
// `wanted` (within cells [lo, n)) is set. Reads only words and others [lo, n). A few
// scattered cells are compared one by one; otherwise every run of lanes from the first to the
// last wanted cell is compared, with no branch per run; a run that would leave [lo, n) is
// moved back inside it, overlapping its neighbour.
[[gnu::always_inline]] inline uint64_t SameColourBits(const int32_t* words, const int32_t* others,
                                                      int lo, int n, uint64_t wanted) {
  uint64_t bits = 0;
  if (n - lo < kLanes || PopCount(wanted) <= 3) {
    for (uint64_t rest = wanted; rest != 0; rest &= rest - 1) {
      const int i = std::countr_zero(rest);
      const auto diff = static_cast<uint32_t>(words[i]) ^ static_cast<uint32_t>(others[i]);
      bits |= uint64_t{(diff >> 8) == 0} << i;
    }
    return bits;
  }
  const int last = 63 - std::countl_zero(wanted);
  for (int i = std::countr_zero(wanted); i <= last; i += kLanes) {
    const int at = std::max(lo, std::min(i, n - kLanes));
    bits |= uint64_t{SameColourMask(words + at, others + at)} << at;
  }
  return bits & wanted;
}

// Same-colour bits of every cell of a row [0, n) against the cells one step back along x
// (words[-1, n - 1)) and the cells `below` and `behind` words before it; n >= kLanes. For
// rows where most cells are solid: one pass over the lanes, no branch per run.
struct SameColours {
  uint64_t x = 0, y = 0, z = 0;
};
[[gnu::always_inline]] inline SameColours SameColourRow(const int32_t* words, size_t below,
                                                        size_t behind, int n) {
  SameColours same;
  for (int i = 0; i < n; i += kLanes) {
    const int at = std::min(i, n - kLanes);
    const int32_t* w = words + at;
    same.x |= uint64_t{SameColourMask(w, w - 1)} << at;
    same.y |= uint64_t{SameColourMask(w, w - below)} << at;
    same.z |= uint64_t{SameColourMask(w, w - behind)} << at;
  }
  return same;
}

template <int J, uint64_t M, int N = 64>
void TransposeStage(uint64_t* a) {
  for (int k = 0; k < N; k += 2 * J) {
    for (int i = k; i < k + J; ++i) {
      const uint64_t t = ((a[i] >> J) ^ a[i + J]) & M;
      a[i] ^= t << J;
      a[i + J] ^= t;
    }
  }
}

#if VOXEL_MESHER_AVX2
// The wide stages swap whole runs of four words, four rows at a time.
template <int J, uint64_t M, int N = 64>
void TransposeStageWide(uint64_t* a) {
  static_assert(J % 4 == 0);
  const __m256i mask = _mm256_set1_epi64x(static_cast<long long>(M));
  for (int k = 0; k < N; k += 2 * J) {
    for (int i = k; i < k + J; i += 4) {
      auto* lo = reinterpret_cast<__m256i*>(a + i);
      auto* hi = reinterpret_cast<__m256i*>(a + i + J);
      const __m256i l = _mm256_loadu_si256(lo), h = _mm256_loadu_si256(hi);
      const __m256i t = _mm256_and_si256(_mm256_xor_si256(_mm256_srli_epi64(l, J), h), mask);
      _mm256_storeu_si256(lo, _mm256_xor_si256(l, _mm256_slli_epi64(t, J)));
      _mm256_storeu_si256(hi, _mm256_xor_si256(h, t));
    }
  }
}

// The narrow stages swap within each run of four words: rows i and i + J (J = 1 or 2) meet
// in one register through a lane permute, and a blend keeps each row's own result.
template <int J, uint64_t M, int N = 64>
void TransposeStageNarrow(uint64_t* a) {
  static_assert(J == 1 || J == 2);
  constexpr int kSwap = J == 2 ? 0x4E : 0xB1;  // lanes 2 3 0 1, or 1 0 3 2
  constexpr int kHigh = J == 2 ? 0xF0 : 0xCC;  // the 32-bit lanes of rows i + J
  const __m256i mask = _mm256_set1_epi64x(static_cast<long long>(M));
  for (int i = 0; i < N; i += 4) {
    auto* at = reinterpret_cast<__m256i*>(a + i);
    const __m256i v = _mm256_loadu_si256(at);
    const __m256i partner = _mm256_permute4x64_epi64(v, kSwap);
    const __m256i t = _mm256_and_si256(_mm256_xor_si256(_mm256_srli_epi64(v, J), partner), mask);
    const __m256i low = _mm256_xor_si256(v, _mm256_slli_epi64(t, J));
    const __m256i high = _mm256_xor_si256(v, _mm256_permute4x64_epi64(t, kSwap));
    _mm256_storeu_si256(at, _mm256_blend_epi32(low, high, kHigh));
  }
}
#endif

// Transposes a 64 x 64 bit matrix in place: bit c of row r moves to bit r of row c. With
// `small`, only the first 32 rows and columns may hold set bits, and the stages that would
// only move zeros are skipped.
void Transpose64(uint64_t* a, bool small) {
  if (small) {
#if VOXEL_MESHER_AVX2
    TransposeStageWide<16, 0x0000FFFF0000FFFFull, 32>(a);
    TransposeStageWide<8, 0x00FF00FF00FF00FFull, 32>(a);
    TransposeStageWide<4, 0x0F0F0F0F0F0F0F0Full, 32>(a);
    TransposeStageNarrow<2, 0x3333333333333333ull, 32>(a);
    TransposeStageNarrow<1, 0x5555555555555555ull, 32>(a);
#else
    TransposeStage<16, 0x0000FFFF0000FFFFull, 32>(a);
    TransposeStage<8, 0x00FF00FF00FF00FFull, 32>(a);
    TransposeStage<4, 0x0F0F0F0F0F0F0F0Full, 32>(a);
    TransposeStage<2, 0x3333333333333333ull, 32>(a);
    TransposeStage<1, 0x5555555555555555ull, 32>(a);
#endif
    return;
  }
#if VOXEL_MESHER_AVX2
  TransposeStageWide<32, 0x00000000FFFFFFFFull>(a);
  TransposeStageWide<16, 0x0000FFFF0000FFFFull>(a);
  TransposeStageWide<8, 0x00FF00FF00FF00FFull>(a);
  TransposeStageWide<4, 0x0F0F0F0F0F0F0F0Full>(a);
  TransposeStageNarrow<2, 0x3333333333333333ull>(a);
  TransposeStageNarrow<1, 0x5555555555555555ull>(a);
#else
  TransposeStage<32, 0x00000000FFFFFFFFull>(a);
  TransposeStage<16, 0x0000FFFF0000FFFFull>(a);
  TransposeStage<8, 0x00FF00FF00FF00FFull>(a);
  TransposeStage<4, 0x0F0F0F0F0F0F0F0Full>(a);
  TransposeStage<2, 0x3333333333333333ull>(a);
  TransposeStage<1, 0x5555555555555555ull>(a);
#endif
}

// Bits [lo, hi) of one word, 0 <= lo < hi <= 64.
[[gnu::always_inline]] inline uint64_t Span(int lo, int hi) {
#if VOXEL_MESHER_AVX2
  return _bzhi_u64(kAll << lo, static_cast<unsigned>(hi));
#else
  return LowBits(hi) & (kAll << lo);
#endif
}

// One row of cells as bit words `step` apart: the cells that match along some direction,
// and beside them the cells a quad already covers.
struct BitRow {
  const uint64_t* same;
  uint64_t* cover;
  size_t step;

  uint64_t Free(int word) const { return same[word * step] & ~cover[word * step]; }
};

// First cell in [from, limit) that is covered or does not match; limit if none. With
// kOneWord the whole row is one word.
template <bool kOneWord>
[[gnu::always_inline]] inline int FirstMismatch(BitRow row, int from, int limit) {
  if constexpr (kOneWord) {
    if (from >= limit) return limit;
    const uint64_t miss = ~row.Free(0) & (kAll << from);
    return miss != 0 ? std::min(limit, std::countr_zero(miss)) : limit;
  }
  for (int i = from; i < limit;) {
    const int word = i >> 6;
    const uint64_t miss = ~row.Free(word) & (kAll << (i & 63));
    if (miss != 0) return std::min(limit, (word << 6) + std::countr_zero(miss));
    i = (word + 1) << 6;
  }
  return limit;
}

// Whether every cell in [first, last) matches and is uncovered; first < last.
template <bool kOneWord>
[[gnu::always_inline]] inline bool AllMatch(BitRow row, int first, int last) {
  if constexpr (kOneWord) {
    const uint64_t want = Span(first, last);
    return (row.Free(0) & want) == want;
  }
  for (int i = first; i < last;) {
    const int word = i >> 6, lo = i & 63, hi = std::min(64, lo + (last - i));
    const uint64_t want = Span(lo, hi);
    if ((row.Free(word) & want) != want) return false;
    i += hi - lo;
  }
  return true;
}

// Marks cells [first, last) covered; first < last.
template <bool kOneWord>
[[gnu::always_inline]] inline void MarkRange(BitRow row, int first, int last) {
  if constexpr (kOneWord) {
    row.cover[0] |= Span(first, last);
    return;
  }
  for (int i = first; i < last;) {
    const int word = i >> 6, lo = i & 63, hi = std::min(64, lo + (last - i));
    row.cover[word * row.step] |= Span(lo, hi);
    i += hi - lo;
  }
}

// The rows after `row`, each `rowStep` words on from the one before, that match over
// [first, last) one after the other, at most `limit` of them.
template <bool kOneWord>
[[gnu::always_inline]] inline int RowsMatching(BitRow row, size_t rowStep, int first, int last,
                                               int limit) {
  int rows = 0;
  if constexpr (kOneWord) {
    const uint64_t want = Span(first, last);
    const uint64_t* same = row.same + rowStep;
    const uint64_t* cover = row.cover + rowStep;
    while (rows < limit && (*same & ~*cover & want) == want) {
      ++rows;
      same += rowStep;
      cover += rowStep;
    }
    return rows;
  }
  BitRow next = row;
  for (; rows < limit; ++rows) {
    next.same += rowStep;
    next.cover += rowStep;
    if (!AllMatch<kOneWord>(next, first, last)) break;
  }
  return rows;
}

// Marks cells [first, last) covered in `count` rows from `row` on, `rowStep` words apart.
template <bool kOneWord>
[[gnu::always_inline]] inline void MarkRows(BitRow row, size_t rowStep, int first, int last,
                                            int count) {
  if constexpr (kOneWord) {
    const uint64_t mark = Span(first, last);
    uint64_t* cover = row.cover;
    for (int r = 0; r < count; ++r, cover += rowStep) *cover |= mark;
    return;
  }
  for (int r = 0; r < count; ++r, row.cover += rowStep) MarkRange<kOneWord>(row, first, last);
}

// The size of a quad along its two axes.
struct Extent {
  int a, b;
};

// How far a quad reaches past its first cell along its two axes: its extent less one.
struct Growth {
  float a, b;
};

// Reused between passes on one thread so that a pass allocates nothing once warm.
struct Scratch {
  std::vector<uint64_t> xbits;   // the build's bits along x, before they are turned over
  std::vector<uint64_t> bits;    // the records along z
  std::vector<uint64_t> zcover;  // the back and front cover along z
  std::vector<uint64_t> none;    // one row of empty records, for neighbours off the grid
  std::vector<uint64_t> sameX;   // same-colour bits along x, turned over like the records
};

// Writes quads straight into the mesh buffers, each element once. Dense stretches of quads
// can be streamed past the caches: a large mesh is far bigger than they are, and reading each
// line in before overwriting it would double the memory traffic.
//
// A quad is written from its first cell, as that cell's origin and colour, its face, and how
// far it grows from there.
class QuadWriter {
 public:
  explicit QuadWriter(MeshData& out) : out_(out) {}

  // Sizes the buffers for at most `quads` quads; their new elements are left unwritten.
  void Reserve(size_t quads) {
    out_.Positions.resize(quads * 4);
    out_.Colors.resize(quads * 4);
    out_.Indices.resize(quads * 6);
#if defined(__SSE2__)
    // Streaming stores of four floats need 16-byte alignment, which every allocation has here.
    canStream_ = reinterpret_cast<uintptr_t>(out_.Positions.data()) % 16 == 0 &&
                 reinterpret_cast<uintptr_t>(out_.Colors.data()) % 16 == 0 &&
                 reinterpret_cast<uintptr_t>(out_.Indices.data()) % 8 == 0;
#endif
  }

#if defined(__SSE2__)
  // The origins of the quads of one row of cells along z, but for z, in the packed corner
  // lanes.
  struct RowOrigin {
    __m128 lanes[3];
  };
  static RowOrigin Origin(int x, int y) {
    const __m128 fx = _mm_set1_ps(static_cast<float>(x));
    const __m128 fy = _mm_set1_ps(static_cast<float>(y));
    RowOrigin origin;
    for (int v = 0; v < 3; ++v) {
      origin.lanes[v] = MulAdd(fy, _mm_load_ps(kPackedAxes.lanes[1][v]),
                               _mm_mul_ps(fx, _mm_load_ps(kPackedAxes.lanes[0][v])));
    }
    return origin;
  }

  // What a cell gives its quads: its origin in the packed corner lanes, and its colour.
  struct Cell {
    __m128 lanes[3];
    __m128 colour;
  };
  // Sets `cell` to the cell at z of a row, holding voxel word `word` (bytes face bits, blue,
  // green, red). Each colour channel is its value divided by 255, from a table, which costs
  // less than a division.
  static void SetCell(Cell& cell, const RowOrigin& row, int z, int32_t word) {
    const __m128 fz = _mm_set1_ps(static_cast<float>(z));
    for (int v = 0; v < 3; ++v) {
      cell.lanes[v] = MulAdd(fz, _mm_load_ps(kPackedAxes.lanes[2][v]), row.lanes[v]);
    }
    const auto key = static_cast<uint32_t>(word) >> 8;
    cell.colour = _mm_setr_ps(kChannel.value[(key >> 16) & 255u], kChannel.value[(key >> 8) & 255u],
                              kChannel.value[key & 255u], 1.0f);
  }
#else
  struct RowOrigin {
    int x, y;
  };
  static RowOrigin Origin(int x, int y) {
    return {x, y};
  }

  struct Cell {
    int x, y, z;
    glm::vec4 colour;
  };
  static void SetCell(Cell& cell, const RowOrigin& row, int z, int32_t word) {
    const auto key = static_cast<uint32_t>(word) >> 8;
    cell = {row.x,
            row.y,
            z,
            {kChannel.value[(key >> 16) & 255u], kChannel.value[(key >> 8) & 255u],
             kChannel.value[key & 255u], 1.0f}};
  }
#endif

  static Cell CellAt(const RowOrigin& row, int z, int32_t word) {
    Cell cell;
    SetCell(cell, row, z, word);
    return cell;
  }

  // Whether quads can be streamed to memory: this CPU and the buffers allow it.
  bool CanStream() const {
    return canStream_;
  }

  // Writes quads one after the other, within the reserved buffers; with kStream, streamed to
  // memory, which only CanStream allows. Its place lives in registers while it writes.
  template <bool kStream>
  class Run {
   public:
    Run(MeshData& out, size_t q)
        : positions_(reinterpret_cast<float*>(out.Positions.data() + q * 4)),
          colours_(reinterpret_cast<float*>(out.Colors.data() + q * 4)),
          indices_(out.Indices.data() + q * 6),
          first_(FirstVertex(q)) {}

    void Put(int face, const Cell& cell, Growth growth) {
      static_assert(sizeof(glm::vec3) == 12 && sizeof(glm::vec4) == 16);
#if defined(__SSE2__)
      const PackedCorners& corners = *Opaque(&kPackedCorners[face]);
      // Four packed xyz corners are three full vectors.
      const __m128 ga = _mm_set1_ps(growth.a);
      const __m128 gb = _mm_set1_ps(growth.b);
#pragma GCC unroll 3
      for (int v = 0; v < 3; ++v) {
        __m128 lanes = _mm_add_ps(cell.lanes[v], _mm_load_ps(corners.unit[v]));
        lanes = MulAdd(ga, _mm_load_ps(corners.alongA[v]), lanes);
        lanes = MulAdd(gb, _mm_load_ps(corners.alongB[v]), lanes);
        Store(positions_ + 4 * v, lanes);
      }
      const auto* tri = reinterpret_cast<const __m128i*>(corners.triangles);
      const __m128i low = _mm_add_epi32(first_, _mm_load_si128(tri));
      const __m128i high = _mm_add_epi32(first_, _mm_load_si128(tri + 1));
      if constexpr (kStream) {
        // Six indices are 24 bytes: every other quad's start at a 16-byte boundary, and the
        // others' 8 bytes on, where the first two go alone.
        auto* at = reinterpret_cast<long long*>(indices_);
        if (reinterpret_cast<uintptr_t>(indices_) % 16 == 0) {
          _mm_stream_si128(reinterpret_cast<__m128i*>(at), low);
          _mm_stream_si64(at + 2, _mm_cvtsi128_si64(high));
        } else {
          _mm_stream_si64(at, _mm_cvtsi128_si64(low));
          const __m128d rest = _mm_shuffle_pd(_mm_castsi128_pd(low), _mm_castsi128_pd(high), 1);
          _mm_stream_si128(reinterpret_cast<__m128i*>(at + 1), _mm_castpd_si128(rest));
        }
      } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(indices_), low);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(indices_ + 4), high);
      }
#pragma GCC unroll 4
      for (int k = 0; k < 4; ++k) Store(colours_ + 4 * k, cell.colour);
      first_ = _mm_add_epi32(first_, _mm_set1_epi32(4));
#else
      const CornerTable& table = kCorners[face];
      const int32_t origin[3] = {cell.x, cell.y, cell.z};
      const auto a = static_cast<int32_t>(growth.a) + 1, b = static_cast<int32_t>(growth.b) + 1;
      for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < 3; ++i) {
          positions_[3 * k + i] = static_cast<float>(origin[i] + a * table.alongA[k][i] +
                                                     b * table.alongB[k][i] + table.offset[k][i]);
        }
        for (int i = 0; i < 4; ++i) colours_[4 * k + i] = cell.colour[i];
      }
      for (int i = 0; i < 6; ++i) indices_[i] = first_ + table.triangles[i];
      first_ += 4;
#endif
      positions_ += 12;
      colours_ += 16;
      indices_ += 6;
    }

   private:
#if defined(__SSE2__)
    static void Store(float* at, __m128 v) {
      if constexpr (kStream) {
        _mm_stream_ps(at, v);
      } else {
        _mm_storeu_ps(at, v);
      }
    }
#endif

#if defined(__SSE2__)
    using Vertex = __m128i;  // a vertex number in every lane
    static Vertex FirstVertex(size_t q) {
      return _mm_set1_epi32(static_cast<int32_t>(q * 4));
    }
#else
    using Vertex = uint32_t;
    static Vertex FirstVertex(size_t q) {
      return static_cast<uint32_t>(q * 4);
    }
#endif

    float* positions_;
    float* colours_;
    uint32_t* indices_;
    Vertex first_;  // the first vertex of the next quad
  };

  // A run from quad q on.
  template <bool kStream = false>
  Run<kStream> From(size_t q) {
    return Run<kStream>(out_, q);
  }

  // Trims the buffers to their first `quads` quads, every one of them written.
  void Finish(size_t quads) {
#if defined(__SSE2__)
    if (canStream_) _mm_sfence();  // streamed stores are seen before whatever follows
#endif
    out_.Positions.resize(quads * 4);
    out_.Colors.resize(quads * 4);
    out_.Indices.resize(quads * 6);
  }

 private:
  MeshData& out_;
  bool canStream_ = false;
};

// The build keeps, per row of cells along x (one per (y, z)) and per 64 cells of it, bit
// words of the solid cells and of which cells continue the colour of their neighbour one step
// back along x, y and z (both solid, same colour bits), so that rectangles grow by bit tests
// instead of colour reads. Bottom, top, back and front quads grow along x there, a word at a
// time, and keep their own cover bits there.
enum XPlane {
  kXSolid = 0,
  kXSameX,
  kXSameY,
  kXSameZ,
  kXCover,  // the cover of kDown, kTop, kBack and kFront, in that order
  kXPlaneCount = kXCover + 4
};

// The visit and the left and right quads walk rows of cells along z (one per (x, y), row
// index x * SizeY + y), so the build also turns the bits over into one record per 64 cells of
// those: the solid cells, the same-colour cells along y and z, and the cells a bottom, top,
// left or right quad already covers. Keeping a record's words together means a visit reads one
// or two lines for everything it asks of a cell.
enum Plane { kSolid = 0, kSameY, kSameZ, kCover, kPlaneCount = kCover + 4 };

// The record word that holds a bottom, top, left or right face's cover.
constexpr int CoverOf(int face) {
  return kCover + (face < kBack ? face : face - 2);
}

// The visit also needs the cover of back and front quads along z. They mark it a whole column
// of rows at a time, so it sits apart from the records, one word per record, rows adjacent.

// The build reads the grid once, in memory order, into the bits along x, and then turns them
// into the records along z with 64 x 64 bit transposes.
//
// kOneWord says the grid is at most 64 cells along x and z, as most models are: every row is
// then one word, and the compiler drops the loops over words.
template <bool kOneWord>
class Mesher {
 public:
  Mesher(std::span<const int32_t> voxels, int sx, int sy, int sz, MeshData& out, Scratch& scratch)
      : v_(voxels.data()),
        sx_(sx),
        sy_(sy),
        sz_(sz),
        w_((sz + 63) >> 6),
        xBlocks_((sx + 63) >> 6),
        xRows_(static_cast<size_t>(xBlocks_) * sy * sz),
        writer_(out),
        scratch_(scratch) {
    // Every word of both is written before it is read.
    scratch.xbits.resize(xRows_ * kXPlaneCount);
    xbits_ = scratch.xbits.data();
    const size_t records = static_cast<size_t>(sx) * sy_ * w_;
    scratch.bits.resize(records * kPlaneCount);
    bits_ = scratch.bits.data();
    scratch.zcover.assign(2 * records, 0);
    zcover_ = scratch.zcover.data();
    scratch.none.assign(static_cast<size_t>(w_) * kPlaneCount, 0);
    none_ = scratch.none.data();
  }

  void Run() {
    const Counts counts = BuildAlongX();
    byFace_ = counts.faces >= kDenseFaces * static_cast<size_t>(sx_) * sy_ * W() &&
              2 * counts.samePairs <= counts.faces;
    if (byFace_) {
      scratch_.sameX.resize(static_cast<size_t>(sx_) * sy_ * W());
      sameX_ = scratch_.sameX.data();
      std::fill(std::begin(growth_), std::end(growth_), Growth{0.0f, 0.0f});
      BuildRecords<true>();
    } else {
      BuildRecords<false>();
    }
    writer_.Reserve(counts.faces);
    for (int x = 0; x < sx_; ++x) {
      for (int y = 0; y < sy_; ++y) VisitRow(x, y);
    }
    writer_.Finish(quads_);
  }

 private:
  int W() const { return kOneWord ? 1 : w_; }
  int XBlocks() const { return kOneWord ? 1 : xBlocks_; }
  int Row(int x, int y) const { return x * sy_ + y; }
  size_t At(int row, int z) const { return static_cast<size_t>(row) * W() + (z >> 6); }
  uint64_t* ZCover(int face, size_t at) {
    return zcover_ + (face - kBack) * static_cast<size_t>(sx_) * sy_ * W() + at;
  }
  uint64_t Bits(int plane, size_t at) const { return bits_[at * kPlaneCount + plane]; }
  // The x word (xb, y, z) of a plane; the 64 z of one transpose are adjacent.
  size_t XRow(int xb, int y, int z) const { return (static_cast<size_t>(xb) * sy_ + y) * sz_ + z; }
  uint64_t* XPlane(int plane) { return xbits_ + plane * xRows_; }

  // What the build counts: the faces of the cells that no solid neighbour hides (the most
  // quads the mesh can have), and the neighbouring pairs of cells of one colour.
  struct Counts {
    size_t faces, samePairs;
  };

  // Fills the bits along x.
  Counts BuildAlongX() {
    const size_t slab = static_cast<size_t>(sx_) * sy_;
    uint64_t* solid = XPlane(kXSolid);
    uint64_t* sameX = XPlane(kXSameX);
    uint64_t* sameY = XPlane(kXSameY);
    uint64_t* sameZ = XPlane(kXSameZ);
    std::fill(XPlane(kXCover), XPlane(kXPlaneCount), uint64_t{0});
    size_t cells = 0, pairs = 0, samePairs = 0;
    const int32_t* row = v_;
    for (int z = 0; z < sz_; ++z) {
      for (int y = 0; y < sy_; ++y, row += sx_) {
        uint64_t before = 0;  // whether the cell just before the word is solid
        for (int xb = 0; xb < XBlocks(); ++xb) {
          const int n = std::min(64, sx_ - (xb << 6));
          const int32_t* here = row + (xb << 6);
          const size_t at = XRow(xb, y, z);
          const uint64_t s = SolidBits(here, n);
          const uint64_t withLeft = s & ((s << 1) | before);
          const uint64_t withBelow = y > 0 ? s & solid[at - sz_] : 0;
          const uint64_t withBehind = z > 0 ? s & solid[at - 1] : 0;
          before = s >> 63;
          solid[at] = s;
          if (y > 0 && z > 0 && n >= kLanes && PopCount(s) >= n / 2) {
            const SameColours same = SameColourRow(here, sx_, slab, n);
            sameX[at] = same.x & withLeft;
            sameY[at] = same.y & withBelow;
            sameZ[at] = same.z & withBehind;
          } else {
            // The grid's very first cell has nothing before it to read.
            const int leftFrom = here == v_ ? 1 : 0;
            sameX[at] = withLeft ? SameColourBits(here, here - 1, leftFrom, n, withLeft) : 0;
            sameY[at] = withBelow ? SameColourBits(here, here - sx_, 0, n, withBelow) : 0;
            sameZ[at] = withBehind ? SameColourBits(here, here - slab, 0, n, withBehind) : 0;
          }
          cells += static_cast<size_t>(PopCount(s));
          samePairs +=
              static_cast<size_t>(PopCount(sameX[at]) + PopCount(sameY[at]) + PopCount(sameZ[at]));
          pairs +=
              static_cast<size_t>(PopCount(withLeft) + PopCount(withBelow) + PopCount(withBehind));
        }
      }
    }
    // Each touching pair hides one face of each of its two cells.
    return {6 * cells - 2 * pairs, samePairs};
  }

  // Turns the bits along x into the records along z, 64 x by 64 z at a time. The same-colour
  // bits along x are turned over too when some words may be visited face by face, into their
  // own array beside the records.
  template <bool kWithSameX>
  void BuildRecords() {
    // The record planes the build fills, and where their bits along x are; covers start clear.
    constexpr int kBuilt = kSameZ + 1;
    constexpr int kFrom[kBuilt + 1] = {kXSolid, kXSameY, kXSameZ, kXSameX};
    constexpr int kPlanes = kWithSameX ? kBuilt + 1 : kBuilt;
    uint64_t blocks[kPlanes][64];
    for (int xb = 0; xb < XBlocks(); ++xb) {
      const int x0 = xb << 6, xc = std::min(64, sx_ - x0);
      for (int y = 0; y < sy_; ++y) {
        for (int zb = 0; zb < W(); ++zb) {
          const int z0 = zb << 6, zc = std::min(64, sz_ - z0);
          const size_t first = XRow(xb, y, z0);
          for (int plane = 0; plane < kPlanes; ++plane) {
            uint64_t* block = blocks[plane];
            const uint64_t* from = XPlane(kFrom[plane]) + first;
            uint64_t any = 0;
            for (int i = 0; i < zc; ++i) any |= block[i] = from[i];
            std::fill(block + zc, block + 64, uint64_t{0});
            if (any != 0) Transpose64(block, xc <= 32 && zc <= 32);
          }
          // Each record is written whole, one after the other.
          const size_t xStep = static_cast<size_t>(sy_) * W();
          const size_t at = At(Row(x0, y), z0);
          uint64_t* rec = bits_ + at * kPlaneCount;
          for (int i = 0; i < xc; ++i, rec += xStep * kPlaneCount) {
            for (int plane = 0; plane < kBuilt; ++plane) rec[plane] = blocks[plane][i];
            std::fill(rec + kBuilt, rec + kPlaneCount, uint64_t{0});
          }
          if constexpr (kWithSameX) {
            for (int i = 0; i < xc; ++i) sameX_[at + i * xStep] = blocks[kBuilt][i];
          }
        }
      }
    }
  }

  // The record row along z of cells (x, y) for one face, matching along `plane`.
  BitRow ZBits(int face, int plane, int row) {
    uint64_t* first = bits_ + static_cast<size_t>(row) * W() * kPlaneCount;
    return {first + plane, first + CoverOf(face), kPlaneCount};
  }
  // The row along x of cells (y, z) for a bottom, top, back or front face, matching along
  // `plane`.
  BitRow XBits(int face, int plane, int y, int z) {
    const size_t first = XRow(0, y, z);
    return {XPlane(plane) + first, XPlane(kXCover + face) + first, static_cast<size_t>(sy_) * sz_};
  }

  // One word of a row along z visited face by face: its record, and the records that its
  // quads may grow into: the same word of the rows above and to the right (or an empty record
  // off the grid) and the following word of the row (or an empty one).
  struct RowWord {
    int x, y, w;
    size_t at;
    uint64_t* rec;
    const uint64_t *above, *right, *next;
  };
  // The quad of face f that starts at cell i of a word visited face by face, as one number.
  static constexpr uint32_t QuadAt(int face, int i) { return static_cast<uint32_t>(face | i << 3); }

  // In a noisy grid, where many faces show and few neighbours share a colour, most quads are
  // single cells. Its words with many faces showing are visited face by face, which spares a
  // branch per cell and face; all other words cell by cell. Only a noisy grid gets the bits
  // that the visit face by face needs.
  static constexpr int kByFaceFrom = 16;    // faces showing in the word
  static constexpr size_t kDenseFaces = 8;  // faces showing per word of the grid

  void VisitRow(int x, int y) {
    uint64_t* here = bits_ + static_cast<size_t>(Row(x, y)) * W() * kPlaneCount;
    const size_t row = static_cast<size_t>(W()) * kPlaneCount;
    const size_t slab = sy_ * row;
    const uint64_t* below = y > 0 ? here - row : none_;
    const uint64_t* above = y + 1 < sy_ ? here + row : none_;
    const uint64_t* left = x > 0 ? here - slab : none_;
    const uint64_t* right = x + 1 < sx_ ? here + slab : none_;
    for (int w = 0; w < W(); ++w) {
      const size_t at = static_cast<size_t>(Row(x, y)) * W() + w;
      const size_t word = static_cast<size_t>(w) * kPlaneCount + kSolid;
      uint64_t* rec = here + w * kPlaneCount;
      const uint64_t cells = rec[kSolid];
      if (cells == 0) continue;
      const uint64_t prevTop = w > 0 ? rec[kSolid - kPlaneCount] >> 63 : 0;
      const uint64_t nextLow = w + 1 < W() ? rec[kSolid + kPlaneCount] & 1u : 0;
      // Only cells that still start a quad are visited. Each face's bits are made in one
      // expression: a vectorised pass over the array would stall on reading back the scalar
      // stores just made.
      uint64_t pending[kFaceCount];
      pending[kDown] = cells & ~(below[word] | rec[CoverOf(kDown)]);
      pending[kTop] = cells & ~(above[word] | rec[CoverOf(kTop)]);
      pending[kBack] = cells & ~((cells << 1) | prevTop | *ZCover(kBack, at));
      pending[kFront] = cells & ~((cells >> 1) | (nextLow << 63) | *ZCover(kFront, at));
      pending[kLeft] = cells & ~(left[word] | rec[CoverOf(kLeft)]);
      pending[kRight] = cells & ~(right[word] | rec[CoverOf(kRight)]);
      if (byFace_ && PopCount(pending[0]) + PopCount(pending[1]) + PopCount(pending[2]) +
                             PopCount(pending[3]) + PopCount(pending[4]) + PopCount(pending[5]) >=
                         kByFaceFrom) {
        const size_t offset = static_cast<size_t>(w) * kPlaneCount;
        VisitByFace({x, y, w, at, rec, above + offset, right + offset,
                     w + 1 < W() ? rec + kPlaneCount : none_},
                    pending);
        continue;
      }
      // Cell by cell, each face in turn, each quad written as it is found. A quad covers
      // cells of its own face only, possibly later ones of this row, so only that face's
      // pending bits are taken afresh.
      while (true) {
        const uint64_t any =
            pending[0] | pending[1] | pending[2] | pending[3] | pending[4] | pending[5];
        if (any == 0) break;
        const uint64_t cell = any & (~any + 1);
        const int z = (w << 6) + std::countr_zero(any);
        PutPending<kDown>(pending, cell, at, x, y, z);
        PutPending<kTop>(pending, cell, at, x, y, z);
        PutPending<kBack>(pending, cell, at, x, y, z);
        PutPending<kFront>(pending, cell, at, x, y, z);
        PutPending<kLeft>(pending, cell, at, x, y, z);
        PutPending<kRight>(pending, cell, at, x, y, z);
      }
    }
  }

  template <int F>
  void PutPending(uint64_t* pending, uint64_t cell, size_t at, int x, int y, int z) {
    if (pending[F] & cell) {
      const Extent e = Grow<F>(x, y, z);
      const size_t start = x + static_cast<size_t>(sx_) * (y + static_cast<size_t>(sy_) * z);
      writer_.From(quads_++).Put(F, QuadWriter::CellAt(QuadWriter::Origin(x, y), z, v_[start]),
                                 {static_cast<float>(e.a - 1), static_cast<float>(e.b - 1)});
      // Back and front quads lie at one z, so they cover no other cell of this row.
      if constexpr (F == kBack || F == kFront) {
        pending[F] &= ~cell;
      } else {
        pending[F] &= ~(Bits(CoverOf(F), at) | cell);
      }
    }
  }

  // The cells of the word whose next cell along x continues their colour.
  uint64_t SameXRight(const RowWord& word) const {
    return word.x + 1 < sx_ ? sameX_[word.at + static_cast<size_t>(sy_) * W()] : 0;
  }

  // The cells of the word whose next cell along z matches for face F (same colour, uncovered).
  template <int F>
  static uint64_t NextAlongZFree(const RowWord& word) {
    const uint64_t here = word.rec[kSameZ] & ~word.rec[CoverOf(F)];
    const uint64_t next = word.next[kSameZ] & ~word.next[CoverOf(F)];
    return (here >> 1) | (next << 63);
  }

  // Kept out of VisitRow, so that the visit cell by cell keeps its registers.
  [[gnu::noinline]] void VisitByFace(const RowWord& word, const uint64_t* pending) {
    uint64_t starts[kFaceCount];  // the cells where a quad starts, per face
    starts[kDown] = VisitFace<kDown>(word, pending[kDown]);
    starts[kTop] = VisitFace<kTop>(word, pending[kTop]);
    starts[kBack] = VisitFace<kBack>(word, pending[kBack]);
    starts[kFront] = VisitFace<kFront>(word, pending[kFront]);
    starts[kLeft] = VisitFace<kLeft>(word, pending[kLeft]);
    starts[kRight] = VisitFace<kRight>(word, pending[kRight]);
    Emit(word, starts);
  }

  // Which cells of the word have a quad that could reach past them (`any`), and which of
  // those can reach along one of the quad's axes only (`onlyA`, `onlyB`): their next cell
  // along that axis matches, and along the other does not. Axis a is x for bottom, top, back
  // and front quads and z for left and right ones; axis b is z for bottom and top quads and y
  // for the others.
  struct Reach {
    uint64_t any, onlyA, onlyB;
  };
  template <int F>
  Reach MayGrow(const RowWord& word) {
    if constexpr (F == kDown || F == kTop) {
      const uint64_t alongX = SameXRight(word) & ~word.right[CoverOf(F)];
      const uint64_t alongZ = NextAlongZFree<F>(word);
      return {alongX | alongZ, alongX & ~alongZ, alongZ & ~alongX};
    } else if constexpr (F == kBack || F == kFront) {
      const uint64_t* cover = ZCover(F, word.at);
      const uint64_t right = word.x + 1 < sx_ ? cover[static_cast<size_t>(sy_) * W()] : 0;
      const uint64_t above = word.y + 1 < sy_ ? cover[W()] : 0;
      const uint64_t alongX = SameXRight(word) & ~right;
      const uint64_t alongY = word.above[kSameY] & ~above;
      return {alongX | alongY, alongX & ~alongY, alongY & ~alongX};
    } else {
      const uint64_t alongZ = NextAlongZFree<F>(word);
      const uint64_t alongY = word.above[kSameY] & ~word.above[CoverOf(F)];
      return {alongZ | alongY, alongZ & ~alongY, alongY & ~alongZ};
    }
  }

  // The quad of face F (bottom, top, left or right) from cell z of the word, whose next cell
  // along z matches and whose next cell along the other axis does not: a run along z, marked
  // covered in the word only. Nothing reads the cover of its other cells elsewhere, for the
  // same reason as for a single cell. Returns the run, or 0 when it reaches the next word.
  template <int F>
  int RunAlongZ(const RowWord& word, int z) {
    const int i = z & 63;
    const uint64_t free = word.rec[kSameZ] & ~word.rec[CoverOf(F)];
    const uint64_t after = i < 63 ? free >> (i + 1) : 0;
    const int run = 1 + std::countr_zero(~after);
    if (!kOneWord && i + run == 64 && word.w + 1 < W()) return 0;
    word.rec[CoverOf(F)] |= Span(i, i + run);
    return run;
  }

  // The quad of face F (back or front) from cell z of the word, whose next cell up matches and
  // whose next cell along x does not: a run up the column, marked covered along z only. The
  // cover along x of the quad's column is never read again: later quads that grow along x
  // start to the right of it, or above the run. Returns the run.
  template <int F>
  int RunAlongY(const RowWord& word, int z) {
    const uint64_t bit = uint64_t{1} << (z & 63);
    const size_t rowStep = static_cast<size_t>(W()) * kPlaneCount;
    const uint64_t* rec = word.rec + rowStep;
    uint64_t* cover = ZCover(F, word.at) + W();
    int run = 1;
    do {
      *cover |= bit;
      ++run;
      rec += rowStep;
      cover += W();
    } while (word.y + run < sy_ && (rec[kSameY] & ~*cover & bit) != 0);
    return run;
  }

  // Finds the quads of face F that start in the word, and returns their cells. A quad of one
  // face covers cells of that face only, so each face is taken on its own. A quad that cannot
  // grow is its own cell, and nothing reads its cover again: later quads grow only over cells
  // at or after their start along both axes. Only the quads that may grow are grown here.
  template <int F>
  uint64_t VisitFace(const RowWord& word, uint64_t pending) {
    if (pending == 0) return 0;
    const Reach reach = MayGrow<F>(word);
    const int z0 = word.w << 6;
    if constexpr (F == kBack || F == kFront) {
      // Each of these quads lies at the z of its cell, apart from the others of the word, so
      // they can be found in any order: those that reach along one axis only first, then the
      // rest. Every pending cell starts one.
      for (uint64_t rest = pending & reach.onlyB; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        SetGrowth(F, i, {1, RunAlongY<F>(word, z0 + i)});
      }
      for (uint64_t rest = pending & reach.onlyA; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        SetGrowth(F, i, GrowAlongX<F, true>(word.x, word.y, z0 + i));
      }
      const uint64_t both = reach.any & ~(reach.onlyA | reach.onlyB);
      for (uint64_t rest = pending & both; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        SetGrowth(F, i, Grow<F>(word.x, word.y, z0 + i));
      }
      return pending;
    } else {
      // Quads that reach along z may cover later cells of the row, so they are found in
      // visiting order. Those that reach only across (along x for bottom and top, up for left
      // and right) cover no other cell of the row and touch no cover those read, so they come
      // after, at the cells still uncovered.
      constexpr bool kFlat = F == kDown || F == kTop;
      const uint64_t alongZ = kFlat ? reach.onlyB : reach.onlyA;
      const uint64_t across = kFlat ? reach.onlyA : reach.onlyB;
      uint64_t grown = 0;
      for (uint64_t rest = pending & reach.any & ~across; rest != 0;) {
        const uint64_t cell = rest & (~rest + 1);
        const int i = std::countr_zero(rest);
        const int z = z0 + i;
        int run = 0;
        if (alongZ & cell) run = RunAlongZ<F>(word, z);
        // Bottom and top quads run along b, left and right ones along a.
        SetGrowth(
            F, i,
            run != 0 ? (F < kLeft ? Extent{1, run} : Extent{run, 1}) : Grow<F>(word.x, word.y, z));
        grown |= cell;
        rest &= ~(word.rec[CoverOf(F)] | cell);
      }
      const uint64_t uncovered = ~word.rec[CoverOf(F)];
      for (uint64_t rest = pending & across & uncovered; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        SetGrowth(F, i,
                  kFlat ? GrowAlongX<F, true>(word.x, word.y, z0 + i)
                        : GrowZY<true>(F, word.x, word.y, z0 + i));
        grown |= rest & (~rest + 1);
      }
      return grown | (pending & ~reach.any & uncovered);
    }
  }

  void SetGrowth(int face, int i, Extent e) {
    growth_[QuadAt(face, i)] = {static_cast<float>(e.a - 1), static_cast<float>(e.b - 1)};
  }

  // Writes the word's quads: cell by cell in visiting order, faces in order within a cell.
  // The faces that start a quad at each cell give the order, as one list of quads made a cell
  // at a time; the quads are then streamed out in that order.
  void Emit(const RowWord& word, const uint64_t* starts) {
    const uint64_t* s = starts;
    const uint64_t any = s[0] | s[1] | s[2] | s[3] | s[4] | s[5];
    if (any == 0) return;
    alignas(32) uint8_t faces[64];
    CellFaces(s, faces);
    // Each cell writes a whole run of eight entries, of which the next cell keeps only the
    // first ones.
    alignas(16) uint16_t order[64 * kFaceCount + 8];
    QuadWriter::Cell cells[64];
    const QuadWriter::RowOrigin row = QuadWriter::Origin(word.x, word.y);
    const size_t slab = static_cast<size_t>(sx_) * sy_;
    const int32_t* column = v_ + word.x + static_cast<size_t>(sx_) * word.y;
    // The same cells of the next row up are most likely wanted next, each a slab away.
    const int32_t* ahead = word.y + 1 < sy_ ? column + sx_ : column;
    const int z0 = word.w << 6;
    uint32_t count = 0;
    for (uint64_t rest = any; rest != 0; rest &= rest - 1) {
      const int i = std::countr_zero(rest);
      AppendFaces(order + count, faces[i], i);
      count += static_cast<uint32_t>(PopCount(faces[i]));
      QuadWriter::SetCell(cells[i], row, z0 + i, column[slab * (z0 + i)]);
      __builtin_prefetch(ahead + slab * (z0 + i));
    }
    if (writer_.CanStream()) {
      PutOrdered(writer_.template From<true>(quads_), order, count, cells);
    } else {
      PutOrdered(writer_.From(quads_), order, count, cells);
    }
    quads_ += count;
  }

  // Writes the listed quads (QuadAt numbers), and leaves their growth at none again.
  template <class Run>
  void PutOrdered(Run run, const uint16_t* order, uint32_t count, const QuadWriter::Cell* cells) {
    for (uint32_t q = 0; q < count; ++q) {
      const uint32_t quad = order[q];
      run.Put(static_cast<int>(quad & 7), cells[quad >> 3], growth_[quad]);
      growth_[quad] = {0.0f, 0.0f};
    }
  }

  // faces[i] gets bit f set when a quad of face f starts at cell i of the word.
  static void CellFaces(const uint64_t* starts, uint8_t* faces) {
#if VOXEL_MESHER_AVX2
    // Each byte of the start bits is spread over eight bytes, one per cell, and tested against
    // that cell's bit; the faces are then shifted in from the last.
    const __m256i bit = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
    const __m256i low = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2,
                                         2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
    const __m256i high = _mm256_add_epi8(low, _mm256_set1_epi8(4));
    __m256i first = _mm256_setzero_si256(), second = _mm256_setzero_si256();
    for (int f = kFaceCount - 1; f >= 0; --f) {
      const __m256i word = _mm256_set1_epi64x(static_cast<long long>(starts[f]));
      const __m256i a = _mm256_and_si256(_mm256_shuffle_epi8(word, low), bit);
      const __m256i b = _mm256_and_si256(_mm256_shuffle_epi8(word, high), bit);
      // Doubling and subtracting the all-ones of a set bit shifts the bit in.
      first = _mm256_sub_epi8(_mm256_add_epi8(first, first), _mm256_cmpeq_epi8(a, bit));
      second = _mm256_sub_epi8(_mm256_add_epi8(second, second), _mm256_cmpeq_epi8(b, bit));
    }
    _mm256_store_si256(reinterpret_cast<__m256i*>(faces), first);
    _mm256_store_si256(reinterpret_cast<__m256i*>(faces + 32), second);
#else
    std::fill(faces, faces + 64, uint8_t{0});
    for (int f = 0; f < kFaceCount; ++f) {
      for (uint64_t rest = starts[f]; rest != 0; rest &= rest - 1) {
        faces[std::countr_zero(rest)] |= static_cast<uint8_t>(1u << f);
      }
    }
#endif
  }

  // Writes the QuadAt numbers of the faces `set` of cell i at `to`, in order, and more
  // entries up to eight in all.
  static void AppendFaces(uint16_t* to, unsigned set, int i) {
#if defined(__SSE2__)
    const __m128i faces = _mm_load_si128(reinterpret_cast<const __m128i*>(kFaceLists.faces[set]));
    const __m128i cell = _mm_set1_epi16(static_cast<int16_t>(i << 3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_or_si128(faces, cell));
#else
    for (int k = 0; k < 8; ++k) to[k] = static_cast<uint16_t>(kFaceLists.faces[set][k] | i << 3);
#endif
  }

  template <int F>
  Extent Grow(int x, int y, int z) {
    if constexpr (F < kLeft) {
      return GrowAlongX<F>(x, y, z);
    } else {
      return GrowZY<>(F, x, y, z);
    }
  }

  // Bottom, top, back and front: a run along x, then rows along z (bottom, top) or y (back,
  // front) that match over the whole run, all on the bits along x; with kOneRow, one row
  // only, known to be all that matches. The visit reads the cover along z, so it is marked
  // there too.
  template <int face, bool kOneRow = false>
  [[gnu::always_inline]] Extent GrowAlongX(int x, int y, int z) {
    constexpr bool flat = face == kDown || face == kTop;
    const int count = FirstMismatch<kOneWord>(XBits(face, kXSameX, y, z), x + 1, sx_) - x;
    // Rows of the bits along x are one word apart along z and SizeZ words apart along y.
    const BitRow rows = XBits(face, flat ? kXSameZ : kXSameY, y, z);
    const size_t rowStep = flat ? 1 : static_cast<size_t>(sz_);
    const int limit = flat ? sz_ - z - 1 : sy_ - y - 1;
    const int depth = kOneRow ? 1 : 1 + RowsMatching<kOneWord>(rows, rowStep, x, x + count, limit);
    MarkRows<kOneWord>(rows, rowStep, x, x + count, depth);
    if constexpr (flat) {
      for (int p = x; p < x + count; ++p) {
        MarkRange<kOneWord>(ZBits(face, kSameZ, Row(p, y)), z, z + depth);
      }
    } else {
      // Rows (p, y) to (p, y + depth - 1) are adjacent.
      const uint64_t bit = uint64_t{1} << (z & 63);
      for (int p = x; p < x + count; ++p) {
        uint64_t* word = ZCover(face, At(Row(p, y), z));
        for (int r = 0; r < depth; ++r, word += W()) *word |= bit;
      }
    }
    return {count, depth};
  }

  // Left and right: columns along z, runs along y. The columns are consecutive bits of one row,
  // and a depth step holds when the next row up matches over all of them at once. With
  // kOneColumn, one column only, known to be all that matches.
  template <bool kOneColumn = false>
  Extent GrowZY(int face, int x, int y, int z) {
    const int count =
        kOneColumn ? 1 : FirstMismatch<kOneWord>(ZBits(face, kSameZ, Row(x, y)), z + 1, sz_) - z;
    // Rows along y of the records are one row of records apart.
    const BitRow rows = ZBits(face, kSameY, Row(x, y));
    const size_t rowStep = static_cast<size_t>(W()) * kPlaneCount;
    const int depth = 1 + RowsMatching<kOneWord>(rows, rowStep, z, z + count, sy_ - y - 1);
    MarkRows<kOneWord>(rows, rowStep, z, z + count, depth);
    return {count, depth};
  }

  const int32_t* v_;
  int sx_, sy_, sz_, w_, xBlocks_;
  size_t xRows_;
  QuadWriter writer_;
  size_t quads_ = 0;     // quads placed so far
  bool byFace_ = false;  // whether some words may be visited face by face
  // The growth of the quads of the word being visited face by face, by QuadAt; none but while
  // that word's grown quads are found and written. Cleared only for grids that visit by face.
  Growth growth_[64 << 3];
  uint64_t* xbits_ = nullptr;
  uint64_t* bits_ = nullptr;
  const uint64_t* none_ = nullptr;
  uint64_t* zcover_ = nullptr;
  uint64_t* sameX_ = nullptr;  // same-colour bits along x, along z; only when visiting by face
  Scratch& scratch_;
};

// Meshes one grid with this copy's instruction set; see GenerateVoxelMesh.
void MeshGrid(std::span<const int32_t> voxels, int sizeX, int sizeY, int sizeZ, MeshData& out) {
  thread_local Scratch scratch;
  if (sizeX <= 64 && sizeZ <= 64) {
    Mesher<true>(voxels, sizeX, sizeY, sizeZ, out, scratch).Run();
  } else {
    Mesher<false>(voxels, sizeX, sizeY, sizeZ, out, scratch).Run();
  }
}
