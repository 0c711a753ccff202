/*
 * Turns a grid of 32-bit words into bytes and back: one flag byte, then a record stream that is
 * either plain or gzip-compressed. Serialize lays the records out through StreamWriter and, when
 * zipping, compresses what follows the flag. Deserialize picks the path by the flag, inflates if
 * needed, and reads the same records in the same order through StreamReader, which throws
 * VoxelAssetError with an offset on a mismatch or a short stream. Fields are found by position, so
 * the writing and parsing sequences must change together.
 */
#include "voxels/engine/native_array3d_serializer.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string_view>

namespace quillast::voxel_engine {
namespace {

// Record type bytes of the binary serialization stream.
constexpr uint8_t kSerializedStreamHeader = 0x00;
constexpr uint8_t kClassWithMembersAndTypes = 0x05;
constexpr uint8_t kMemberReference = 0x09;
constexpr uint8_t kMessageEnd = 0x0B;
constexpr uint8_t kBinaryLibrary = 0x0C;
constexpr uint8_t kArraySinglePrimitive = 0x0F;
// Member kinds and primitive type codes.
constexpr uint8_t kBinaryTypePrimitive = 0;
constexpr uint8_t kBinaryTypePrimitiveArray = 7;
constexpr uint8_t kPrimitiveInt32 = 8;

// The ids tie records together: the root id appears in the header and the class record, the array
// id in the member reference and the array record. The parser takes them from the stream and
// compares them with each other, not with these constants.
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kArrayId = 3;
// The order is part of the format: the parser demands these names in this sequence, and the member
// values follow in the same sequence.
constexpr std::string_view kMemberNames[4] = {"SizeX", "SizeY", "SizeZ", "Array"};
constexpr size_t kMaxStringBytes = 4096;

// Appends to a vector owned by the caller, which must outlive the writer. Numbers go out low byte
// first on any host.
class StreamWriter {
 public:
  explicit StreamWriter(std::vector<uint8_t>& out) : out_(out) {}

  void Byte(uint8_t value) { out_.push_back(value); }
  void Int(int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<uint8_t>(u >> shift));
  }
  // Length-prefixed string: byte length as a 7-bit variable-length integer, then the bytes.
  void String(std::string_view text) {
    // Seven bits per byte, low group first, with the top bit set while more follow: 300 becomes
    // 0xAC 0x02. The do-while makes an empty string still write its single 0 length byte.
    auto length = static_cast<uint32_t>(text.size());
    do {
      uint8_t part = length & 0x7F;
      length >>= 7;
      if (length != 0) part |= 0x80;
      out_.push_back(part);
    } while (length != 0);
    out_.insert(out_.end(), text.begin(), text.end());
  }
  void Words(std::span<const int32_t> words) {
    const size_t at = out_.size();
    out_.resize(at + words.size() * 4);
    // Taken after the resize, which may move the buffer.
    uint8_t* dst = out_.data() + at;
    if constexpr (std::endian::native == std::endian::little) {
      if (!words.empty()) std::memcpy(dst, words.data(), words.size() * 4);
    } else {
      for (int32_t word : words) {
        const auto u = static_cast<uint32_t>(word);
        for (int shift = 0; shift < 32; shift += 8) *dst++ = static_cast<uint8_t>(u >> shift);
      }
    }
  }

 private:
  std::vector<uint8_t>& out_;
};

// Reads forward over bytes it does not own. pos_ never passes the end, because Need runs before
// each advance; the subtraction in Need relies on that.
class StreamReader {
 public:
  explicit StreamReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint8_t Byte(const char* what) {
    Need(1, what);
    return bytes_[pos_++];
  }
  int32_t Int(const char* what) {
    Need(4, what);
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(u);
  }
  std::string_view String(const char* what) {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      // Five length bytes use shifts 0 to 28; a sixth would shift by 35, more than a 32-bit value
      // allows.
      if (shift > 28) Fail(std::string("bad string length of ") + what);
      const uint8_t part = Byte(what);
      length |= uint32_t{part & 0x7Fu} << shift;
      if ((part & 0x80) == 0) break;
    }
    if (length > kMaxStringBytes) Fail(std::string("string too long in ") + what);
    Need(length, what);
    // The view points into the input, so it is valid only as long as those bytes are.
    std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return text;
  }
  void ExpectByte(uint8_t expected, const char* what) {
    const uint8_t got = Byte(what);
    if (got != expected) {
      Fail(std::string(what) + " is " + std::to_string(got) + ", expected " +
           std::to_string(expected));
    }
  }
  void ExpectInt(int32_t expected, const char* what) {
    const int32_t got = Int(what);
    if (got != expected) {
      Fail(std::string(what) + " is " + std::to_string(got) + ", expected " +
           std::to_string(expected));
    }
  }
  // The caller's span decides how many words are read, so it must already have the length the
  // stream declared.
  void Words(std::span<int32_t> out, const char* what) {
    Need(out.size() * 4, what);
    const uint8_t* src = bytes_.data() + pos_;
    if constexpr (std::endian::native == std::endian::little) {
      if (!out.empty()) std::memcpy(out.data(), src, out.size() * 4);
    } else {
      for (int32_t& word : out) {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= uint32_t{*src++} << (8 * i);
        word = static_cast<int32_t>(u);
      }
    }
    pos_ += out.size() * 4;
  }

  // The offset counts from after the flag byte, and in inflated bytes for a compressed asset. A
  // wrong value is reported just past itself, a short read at the start of the item.
  [[noreturn]] void Fail(const std::string& what) const {
    throw VoxelAssetError(what + " (at stream offset " + std::to_string(pos_) + ")");
  }

  void Need(size_t count, const char* what) const {
    // Compares with what is left instead of adding to pos_, so a huge count cannot wrap around.
    if (bytes_.size() - pos_ < count) Fail(std::string("stream ends inside ") + what);
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// The flag byte, then the stream; the gzip path compresses everything after the flag.
std::vector<uint8_t> BuildAsset(const NativeArray3d<int32_t>& grid, uint8_t flag) {
  std::vector<uint8_t> out;
  // Room for the words plus the records around them; only a hint, as the vector grows if the names
  // need more.
  out.reserve(static_cast<size_t>(grid.Length()) * 4 + 512);
  StreamWriter w(out);
  w.Byte(flag);
  w.Byte(kSerializedStreamHeader);
  w.Int(kRootId);
  w.Int(kHeaderId);
  w.Int(1);
  w.Int(0);
  w.Byte(kBinaryLibrary);
  w.Int(kLibraryId);
  w.String(NativeArray3dSerializer::LibraryName);
  w.Byte(kClassWithMembersAndTypes);
  w.Int(kRootId);
  w.String(NativeArray3dSerializer::ClassName);
  w.Int(4);
  for (std::string_view name : kMemberNames) w.String(name);
  for (uint8_t kind : {kBinaryTypePrimitive, kBinaryTypePrimitive, kBinaryTypePrimitive,
                       kBinaryTypePrimitiveArray}) {
    w.Byte(kind);
  }
  // One code per member; for the array member it gives the element type.
  for (int i = 0; i < 4; ++i) w.Byte(kPrimitiveInt32);
  w.Int(kLibraryId);
  w.Int(grid.SizeX());
  w.Int(grid.SizeY());
  w.Int(grid.SizeZ());
  // The array is not stored inline: the member holds an id, and the record carrying that id
  // follows with the words.
  w.Byte(kMemberReference);
  w.Int(kArrayId);
  w.Byte(kArraySinglePrimitive);
  w.Int(kArrayId);
  w.Int(grid.Length());
  w.Byte(kPrimitiveInt32);
  w.Words(grid.Cells());
  w.Byte(kMessageEnd);
  return out;
}

// Accepts one fixed record layout. Library and class names are read to move past them but not
// compared, while member names must match.
NativeArray3d<int32_t> ParseStream(std::span<const uint8_t> stream) {
  StreamReader r(stream);
  r.ExpectByte(kSerializedStreamHeader, "header record type");
  const int32_t rootId = r.Int("header root id");
  r.Int("header id");
  r.ExpectInt(1, "header major version");
  r.ExpectInt(0, "header minor version");

  r.ExpectByte(kBinaryLibrary, "library record type");
  const int32_t libraryId = r.Int("library id");
  r.String("library name");

  r.ExpectByte(kClassWithMembersAndTypes, "class record type");
  const int32_t objectId = r.Int("class object id");
  if (objectId != rootId) r.Fail("class object id does not match the root id");
  r.String("class name");
  r.ExpectInt(4, "member count");
  for (std::string_view name : kMemberNames) {
    if (r.String("member name") != name)
      r.Fail("unexpected member name, expected " + std::string(name));
  }
  for (int i = 0; i < 3; ++i) r.ExpectByte(kBinaryTypePrimitive, "size member kind");
  r.ExpectByte(kBinaryTypePrimitiveArray, "array member kind");
  for (int i = 0; i < 4; ++i) r.ExpectByte(kPrimitiveInt32, "member primitive type");
  r.ExpectInt(libraryId, "class library id");

  const int32_t sizeX = r.Int("SizeX");
  const int32_t sizeY = r.Int("SizeY");
  const int32_t sizeZ = r.Int("SizeZ");
  r.ExpectByte(kMemberReference, "Array member reference");
  const int32_t arrayRef = r.Int("Array reference id");

  r.ExpectByte(kArraySinglePrimitive, "array record type");
  r.ExpectInt(arrayRef, "array object id");
  const int32_t length = r.Int("array length");
  r.ExpectByte(kPrimitiveInt32, "array element type");

  const std::string sizes = NativeArray3d<int32_t>::SizeText(sizeX, sizeY, sizeZ);
  // Sizes are checked here, ahead of the grid's own check, so that bad input surfaces as
  // VoxelAssetError with an offset and not as std::invalid_argument.
  if (sizeX < 0 || sizeY < 0 || sizeZ < 0) r.Fail("negative size " + sizes);
  const int64_t xy = int64_t{sizeX} * sizeY;
  if (sizeZ != 0 && xy > NativeArray3dSerializer::MaxCells / sizeZ) {
    r.Fail("size " + sizes + " exceeds " + std::to_string(NativeArray3dSerializer::MaxCells) +
           " cells");
  }
  // A 2 x 3 x 4 grid must declare 24. As the product is not negative here, this also rejects a
  // negative length before the casts to size_t below.
  if (int64_t{length} != xy * sizeZ) {
    r.Fail("array length " + std::to_string(length) + " does not match size " + sizes);
  }

  // Done before allocating, so a short stream that claims a huge grid fails without reserving
  // memory for it. The extra byte is the end record: 24 cells need 97 bytes.
  r.Need(static_cast<size_t>(length) * 4 + 1, "array words");
  // The storage starts uninitialised, since the read below overwrites every cell or throws.
  NativeArray3d<int32_t> grid(sizeX, sizeY, sizeZ,
                              std::shared_ptr<int32_t[]>(std::make_shared_for_overwrite<int32_t[]>(
                                  static_cast<size_t>(length))));
  r.Words(grid.Cells(), "array words");
  r.ExpectByte(kMessageEnd, "end record type");
  return grid;
}

std::vector<uint8_t> Gzip(std::span<const uint8_t> data) {
  z_stream z{};
  // 15 is the largest window; adding 16 selects the gzip wrapper instead of the zlib one.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw VoxelAssetError("gzip compressor failed to start");
  }
  // deflateBound gives the worst-case size for this configured stream, so a single Z_FINISH call
  // can complete. The extra byte holds the flag.
  std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(data.size())) + 1);
  out[0] = NativeArray3dSerializer::CompressionByteFlag::Compressed;
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data() + 1;
  z.avail_out = static_cast<uInt>(out.size() - 1);
  const int ret = deflate(&z, Z_FINISH);
  const size_t produced = z.total_out;
  // Released before the result is checked, so the throw below does not leak the compressor state.
  deflateEnd(&z);
  if (ret != Z_STREAM_END) throw VoxelAssetError("gzip compression failed");
  out.resize(produced + 1);
  return out;
}

// Inflates into a buffer that grows up to one byte over the cap; that spare byte tells a stream of
// exactly kCap bytes from one that is too long.
std::vector<uint8_t> Gunzip(std::span<const uint8_t> data) {
  if (data.size() > std::numeric_limits<uInt>::max()) throw VoxelAssetError("gzip stream too big");
  z_stream z{};
  if (inflateInit2(&z, 15 + 16) != Z_OK) throw VoxelAssetError("gzip reader failed to start");
  constexpr size_t kCap = static_cast<size_t>(NativeArray3dSerializer::MaxStreamBytes);
  // The gzip trailer holds the inflated size (mod 2^32): a good first guess, never trusted.
  size_t guess = 64 * 1024;
  // 18 bytes is the smallest gzip frame, a 10-byte header and an 8-byte trailer; the size is the
  // trailer's last four bytes, low byte first.
  if (data.size() >= 18) {
    const uint8_t* t = data.data() + data.size() - 4;
    guess = std::max<size_t>(
        guess, uint32_t{t[0]} | uint32_t{t[1]} << 8 | uint32_t{t[2]} << 16 | uint32_t{t[3]} << 24);
  }
  std::vector<uint8_t> out(std::min(guess + 1, kCap + 1));
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  int ret = Z_OK;
  while (true) {
    // A full buffer doubles, for example from 65537 to 131074, but stops at kCap + 1. Once that is
    // full too, the loop gives up.
    if (z.total_out == out.size()) {
      if (out.size() > kCap) break;
      out.resize(std::min(out.size() * 2, kCap + 1));
    }
    // Recomputed on each pass because the resize may have moved the buffer.
    z.next_out = out.data() + z.total_out;
    z.avail_out = static_cast<uInt>(out.size() - z.total_out);
    ret = inflate(&z, Z_NO_FLUSH);
    if (ret != Z_OK) break;  // the end, a broken stream, or input that ran out early
  }
  const size_t produced = z.total_out;
  const std::string message = z.msg ? z.msg : "";
  inflateEnd(&z);
  // Must come before the end-of-stream test: leaving the loop at the cap leaves ret at Z_OK, which
  // would otherwise be reported as truncation.
  if (produced > kCap) {
    throw VoxelAssetError("inflated stream exceeds " + std::to_string(kCap) + " bytes");
  }
  if (ret != Z_STREAM_END) {
    throw VoxelAssetError(message.empty() ? "gzip stream is truncated"
                                          : "broken gzip stream: " + message);
  }
  out.resize(produced);
  return out;
}

}  // namespace

std::vector<uint8_t> NativeArray3dSerializer::Serialize(const NativeArray3d<int32_t>& grid,
                                                        bool zip) {
  if (!zip) return BuildAsset(grid, CompressionByteFlag::Uncompressed);
  const std::vector<uint8_t> plain = BuildAsset(grid, CompressionByteFlag::Uncompressed);
  // Drops the plain flag, as Gzip writes its own in front of the compressed bytes.
  return Gzip(std::span<const uint8_t>(plain).subspan(1));
}

NativeArray3d<int32_t> NativeArray3dSerializer::Deserialize(std::span<const uint8_t> bytes) {
  // Empty input is not an error: it gives a grid that is not created, with sizes 0.
  if (bytes.empty()) return {};
  if (bytes[0] == CompressionByteFlag::Compressed) {
    const std::vector<uint8_t> stream = Gunzip(bytes.subspan(1));
    // The words are copied into the grid's own storage, so the inflated buffer can go when this
    // block ends.
    return ParseStream(stream);
  }
  return ParseStream(bytes.subspan(1));
}

}  // namespace quillast::voxel_engine
