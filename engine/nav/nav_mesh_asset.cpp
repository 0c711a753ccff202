// The asset form of a baked navigation mesh: a header naming the format and the inputs it was
// baked from, Detour's mesh parameters, the tiles as Detour lays them out, and a checksum.

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/nav/nav_mesh_data.h"

namespace engine::nav {

namespace {

constexpr std::uint32_t kMagic = 0x4D4E5754;  // "TWNM"
constexpr std::uint32_t kVersion = 1;

// FNV-1a over the bytes of plain values.
class Hasher {
 public:
  // Hashes the object's raw bytes, so the width of the type counts. Suited to types without
  // padding, whose bytes depend on the value alone.
  template <class T>
  void Add(const T& value) {
    AddBytes(&value, sizeof(T));
  }
  void AddBytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      // Xor before multiply is what makes this FNV-1a; any change to the step alters the
      // fingerprints and checksums, and assets already written would be refused.
      hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
    }
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Little cursor over the asset bytes that names what it ran out on.
class Reader {
 public:
  // Both arguments are borrowed: the bytes and the file name must outlive the reader.
  Reader(std::span<const std::uint8_t> bytes, const std::string& file)
      : bytes_(bytes), file_(file) {}
  template <class T>
  T Take(const char* what) {
    T value;
    // Copied rather than read through a cast pointer, because the position in the bytes need not
    // be aligned for T.
    std::memcpy(&value, TakeBytes(sizeof(T), what), sizeof(T));
    return value;
  }
  const std::uint8_t* TakeBytes(std::size_t size, const char* what) {
    // at_ never passes the end, so the subtraction cannot wrap, whereas testing at_ + size could
    // overflow on a huge size.
    if (bytes_.size() - at_ < size) {
      throw NavMeshAssetError(file_, std::string("it ends inside ") + what);
    }
    const std::uint8_t* p = bytes_.data() + at_;
    at_ += size;
    return p;
  }
  std::size_t Left() const { return bytes_.size() - at_; }

 private:
  std::span<const std::uint8_t> bytes_;
  const std::string& file_;
  std::size_t at_ = 0;
};

template <class T>
void Put(std::vector<std::uint8_t>& out, const T& value) {
  // Writes the value as it lies in memory, with the host's byte order and struct layout;
  // Reader::Take expects the same.
  const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
  out.insert(out.end(), p, p + sizeof(T));
}

// The size Detour lays a tile out in, from its header's counts.
std::size_t ExpectedTileSize(const dtMeshHeader& h) {
  // Each section is padded to 4 bytes: 5 becomes 8, and 8 stays 8. A negative count becomes 0 here
  // so that the cast cannot turn it into a huge size.
  auto a4 = [](std::size_t n) { return (n + 3) & ~std::size_t(3); };
  auto count = [](int n) { return static_cast<std::size_t>(std::max(n, 0)); };
  // The sections have to match those Detour writes for a tile, since Read demands that this sum
  // equals the stored size exactly.
  return a4(sizeof(dtMeshHeader)) + a4(sizeof(float) * 3 * count(h.vertCount)) +
         a4(sizeof(dtPoly) * count(h.polyCount)) + a4(sizeof(dtLink) * count(h.maxLinkCount)) +
         a4(sizeof(dtPolyDetail) * count(h.detailMeshCount)) +
         a4(sizeof(float) * 3 * count(h.detailVertCount)) + a4(4 * count(h.detailTriCount)) +
         a4(sizeof(dtBVNode) * count(h.bvNodeCount)) +
         a4(sizeof(dtOffMeshConnection) * count(h.offMeshConCount));
}

// Needed beside the size check: ExpectedTileSize treats a negative count as 0, so a tile with one
// could still have a matching size.
bool CountsValid(const dtMeshHeader& h) {
  return h.vertCount >= 0 && h.polyCount >= 0 && h.maxLinkCount >= 0 && h.detailMeshCount >= 0 &&
         h.detailVertCount >= 0 && h.detailTriCount >= 0 && h.bvNodeCount >= 0 &&
         h.offMeshConCount >= 0;
}

}  // namespace

std::uint64_t NavMeshData::Fingerprint(std::span<const NavMeshBuildSource> sources,
                                       const NavMeshBuildSettings& s) {
  // Depends on order: the same sources listed in another sequence give another fingerprint, and a
  // mesh baked from them is refused by Read.
  Hasher h;
  for (float f : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize,
                  s.cellHeight, s.minRegionArea}) {
    h.Add(f);
  }
  h.Add(s.tileSize);
  for (const auto& src : sources) {
    h.Add(src.area);
    // The lengths go in ahead of the data to mark where one list ends. Without them, data moved
    // from one list to its neighbour could hash the same.
    h.Add(src.vertices.size());
    h.AddBytes(src.vertices.data(), src.vertices.size() * sizeof(glm::vec3));
    h.Add(src.indices.size());
    h.AddBytes(src.indices.data(), src.indices.size() * sizeof(int));
  }
  return h.Value();
}

std::vector<std::uint8_t> NavMeshData::Serialize() const {
  const dtNavMesh& mesh = *mesh_;
  std::vector<std::uint8_t> out;
  Put(out, kMagic);
  Put(out, kVersion);
  Put(out, fingerprint_);
  Put(out, *mesh.getParams());
  // TileCount uses the same test as the loop below, so the number agrees with the records that
  // follow; Read takes exactly that many.
  Put(out, static_cast<std::uint32_t>(TileCount()));
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header) continue;
    Put(out, static_cast<std::uint32_t>(tile->dataSize));
    out.insert(out.end(), tile->data, tile->data + tile->dataSize);
  }
  // The checksum covers everything written so far, the magic number included, and must come last
  // because Read looks for it in the final 8 bytes.
  Hasher h;
  h.AddBytes(out.data(), out.size());
  Put(out, h.Value());
  return out;
}

std::shared_ptr<NavMeshData> NavMeshData::Read(std::span<const std::uint8_t> bytes,
                                               const std::string& file,
                                               std::uint64_t expectedFingerprint) {
  Reader r(bytes, file);
  // Magic and version are tested before the checksum, so a foreign file or another format is
  // reported as such and not as damage.
  if (r.Take<std::uint32_t>("its header") != kMagic) {
    throw NavMeshAssetError(file, "it is not a navigation mesh");
  }
  if (const auto version = r.Take<std::uint32_t>("its header"); version != kVersion) {
    throw NavMeshAssetError(file, "it has format version " + std::to_string(version) + ", not " +
                                      std::to_string(kVersion));
  }
  if (bytes.size() < sizeof(std::uint64_t)) throw NavMeshAssetError(file, "it is too short");
  Hasher h;
  h.AddBytes(bytes.data(), bytes.size() - sizeof(std::uint64_t));
  std::uint64_t stored;
  std::memcpy(&stored, bytes.data() + bytes.size() - sizeof(stored), sizeof(stored));
  if (stored != h.Value()) throw NavMeshAssetError(file, "its checksum does not match (damaged)");

  auto data = std::make_shared<NavMeshData>();
  data->fingerprint_ = r.Take<std::uint64_t>("its header");
  // An intact file can still be stale: this catches a mesh whose level geometry or settings
  // changed after the bake.
  if (data->fingerprint_ != expectedFingerprint) {
    throw NavMeshAssetError(file, "it was baked from other geometry or settings than the level's");
  }
  const auto params = r.Take<dtNavMeshParams>("its mesh parameters");
  // Phrased as the negation of what is valid, so a NaN tile size fails too. The limit on maxTiles
  // comes before init, which allocates its tile table from that number.
  if (!(params.maxTiles > 0 && params.maxTiles <= (1 << kMaxTileBits) && params.maxPolys > 0 &&
        params.tileWidth > 0.0f && params.tileHeight > 0.0f) ||
      dtStatusFailed(data->mesh_->init(&params))) {
    throw NavMeshAssetError(file, "its mesh parameters are invalid");
  }
  const auto tiles = r.Take<std::uint32_t>("its tile count");
  for (std::uint32_t t = 0; t < tiles; ++t) {
    const std::string which = "tile " + std::to_string(t);
    const auto size = r.Take<std::uint32_t>("a tile size");
    const std::uint8_t* tileBytes = r.TakeBytes(size, "a tile");
    dtMeshHeader header;
    if (size < sizeof(header)) throw NavMeshAssetError(file, which + " is too short");
    std::memcpy(&header, tileBytes, sizeof(header));
    // Has to pass before addTile, which works out pointers into the block from these counts; wrong
    // ones would lead past its end.
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION ||
        !CountsValid(header) || ExpectedTileSize(header) != size) {
      throw NavMeshAssetError(file, which + " has a damaged header");
    }
    // Allocated with dtAlloc because DT_TILE_FREE_DATA makes the mesh release the block with
    // dtFree. Ownership passes only when addTile succeeds, so the failure branch frees the copy
    // itself.
    auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!copy) throw std::bad_alloc();
    std::memcpy(copy, tileBytes, size);
    if (dtStatusFailed(
            data->mesh_->addTile(copy, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(copy);
      throw NavMeshAssetError(file, which + " does not fit the mesh");
    }
  }
  // The reader's range includes the checksum, so a tile record could run into it without TakeBytes
  // objecting. Exactly 8 bytes must remain: fewer means that happened, more means unread data.
  if (r.Left() != sizeof(std::uint64_t)) {
    throw NavMeshAssetError(file, "it has bytes after its last tile");
  }
  return data;
}

}  // namespace engine::nav
