/*
 * Tests pin the voxel asset format from both sides: a hand-written byte sequence for a two-cell
 * grid is compared with the output of Serialize, and grids are read back through Deserialize in
 * plain and gzip form. The same golden bytes are the base for the damage tests, which change a
 * copy and expect a VoxelAssetError with a matching message. Grid2x1x1, the golden builder and the
 * two offset helpers describe the same two cells, so a change to one has to be carried through the
 * others.
 */
#include "voxels/engine/native_array3d_serializer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "voxels/engine/voxel_descriptor.h"

namespace quillast::voxel_engine {
namespace {

using Bytes = std::vector<uint8_t>;

// 0x11223344 has four different bytes, so a wrong byte order shows up, and -2 shows whether the
// sign bits survive.
NativeArray3d<int32_t> Grid2x1x1() {
  NativeArray3d<int32_t> grid(2, 1, 1);
  grid(0, 0, 0) = 0x11223344;
  grid(1, 0, 0) = -2;
  return grid;
}

void AppendString(Bytes& out, const std::string& text) {
  // The length prefix holds seven bits per byte, low bits first, with 0x80 meaning that another
  // byte follows. A length of 200 gives 0xC8, 0x01. At most two bytes are written, so the helper
  // is right only for texts up to 16383 bytes.
  out.push_back(static_cast<uint8_t>(text.size() & 0x7F) | (text.size() > 127 ? 0x80 : 0));
  if (text.size() > 127) out.push_back(static_cast<uint8_t>(text.size() >> 7));
  out.insert(out.end(), text.begin(), text.end());
}

void AppendInt(Bytes& out, int32_t v) {
  // Shifting the unsigned form gives little-endian bytes on any host; -2 becomes FE FF FF FF.
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// The 2 x 1 x 1 asset spelled out record by record.
Bytes GoldenPlain2x1x1() {
  // The first byte is the form flag, which stands ahead of the stream itself, so the header's
  // record type is at index 1. The damage table relies on that position.
  Bytes b{0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
          0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  b.push_back(0x0C);
  AppendInt(b, 2);
  AppendString(b,
               "com.quillastgames.voxel-engine.runtime, Version=0.0.0.0, Culture=neutral, "
               "PublicKeyToken=null");
  b.push_back(0x05);
  AppendInt(b, 1);
  AppendString(b,
               "QuillastGames.VoxelEngine.NativeArray3dSerializer+NativeArray3dSerializationData`1"
               "[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
               "PublicKeyToken=b77a5c561934e089]]");
  AppendInt(b, 4);
  for (const char* name : {"SizeX", "SizeY", "SizeZ", "Array"}) AppendString(b, name);
  b.insert(b.end(), {0, 0, 0, 7, 8, 8, 8, 8});
  AppendInt(b, 2);
  // From here come the sizes X, Y and Z, four bytes for each, which SizesOffset finds again by
  // counting back from the end.
  AppendInt(b, 2);
  AppendInt(b, 1);
  AppendInt(b, 1);
  // The 3 here is the array's id and has to agree with the id in the array record on the next
  // line.
  b.insert(b.end(), {0x09, 0x03, 0x00, 0x00, 0x00});
  b.insert(b.end(), {0x0F, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x08});
  b.insert(b.end(), {0x44, 0x33, 0x22, 0x11, 0xFE, 0xFF, 0xFF, 0xFF});
  b.push_back(0x0B);
  return b;
}

// Offset of the record-4 length field inside the plain golden asset.
size_t ArrayLengthOffset(const Bytes& plain) {
  // Counted from the end: one end byte, eight bytes for the two cells, then one element type byte
  // and the four length bytes. The result is right only for a two-cell asset of unchanged length.
  return plain.size() - 1 - 8 - 5;
}
size_t SizesOffset(const Bytes& plain) {
  return plain.size() - 1 - 8 - 10 - 5 - 12;
}

TEST(NativeArray3dSerializerTest, PlainBytesMatchTheGoldenRecordSequence) {
  const Bytes bytes = NativeArray3dSerializer::Serialize(Grid2x1x1(), false);
  EXPECT_EQ(bytes, GoldenPlain2x1x1());
  const auto grid = NativeArray3dSerializer::Deserialize(bytes);
  ASSERT_TRUE(grid.IsCreated());
  EXPECT_EQ(grid.SizeX(), 2);
  EXPECT_EQ(grid.ToArray(), Grid2x1x1().ToArray());
}

TEST(NativeArray3dSerializerTest, GzipFormRoundTripsAndInflatesToThePlainStream) {
  NativeArray3d<int32_t> grid(7, 5, 3);
  std::mt19937 rng(3);
  for (int32_t& word : grid.Cells()) word = static_cast<int32_t>(rng());
  const Bytes zipped = NativeArray3dSerializer::Serialize(grid, true);
  ASSERT_GE(zipped.size(), 11u);
  EXPECT_EQ(zipped[0], 1);
  EXPECT_EQ(zipped[1], 0x1F);  // gzip magic
  EXPECT_EQ(zipped[2], 0x8B);

  const Bytes plain = NativeArray3dSerializer::Serialize(grid, false);
  // One byte less than the plain form, because the flag byte is not part of the compressed data.
  // With the buffer exactly this large, Z_STREAM_END also proves that the stream is not longer
  // than expected.
  Bytes inflated(plain.size() - 1);
  z_stream z{};
  // Adding 16 to the window bits makes zlib expect a gzip wrapper instead of a zlib one.
  ASSERT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
  z.next_in = const_cast<Bytef*>(zipped.data() + 1);
  z.avail_in = static_cast<uInt>(zipped.size() - 1);
  z.next_out = inflated.data();
  z.avail_out = static_cast<uInt>(inflated.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  inflateEnd(&z);
  EXPECT_EQ(inflated, Bytes(plain.begin() + 1, plain.end()));

  const auto back = NativeArray3dSerializer::Deserialize(zipped);
  EXPECT_EQ(back.SizeX(), 7);
  EXPECT_EQ(back.SizeY(), 5);
  EXPECT_EQ(back.SizeZ(), 3);
  EXPECT_EQ(back.ToArray(), grid.ToArray());
}

TEST(NativeArray3dSerializerTest, EmptyAndMissingBytesGiveANotCreatedGrid) {
  EXPECT_FALSE(NativeArray3dSerializer::Deserialize(Bytes{}).IsCreated());
  // A default span has a null data pointer as well as zero length, so not even the flag byte can
  // be read.
  EXPECT_FALSE(NativeArray3dSerializer::Deserialize(std::span<const uint8_t>()).IsCreated());
}

TEST(NativeArray3dSerializerTest, AnyFirstByteOtherThanOneMeansPlain) {
  Bytes bytes = GoldenPlain2x1x1();
  // 0x1F is also the first gzip magic byte; as a flag it must still select the plain form.
  for (uint8_t flag : {0, 2, 0x1F, 0xFF}) {
    bytes[0] = flag;
    EXPECT_EQ(NativeArray3dSerializer::Deserialize(bytes).ToArray(), Grid2x1x1().ToArray());
  }
}

TEST(NativeArray3dSerializerTest, ZeroSizedGridRoundTrips) {
  // There are no cells, yet SizeY comes back as 3, so the sizes have to be read from their own
  // fields and not worked out from the array length.
  const auto grid = NativeArray3dSerializer::Deserialize(
      NativeArray3dSerializer::Serialize(NativeArray3d<int32_t>(0, 3, 0), true));
  EXPECT_EQ(grid.SizeY(), 3);
  EXPECT_EQ(grid.Length(), 0);
}

// Passes only if a VoxelAssetError is thrown whose text contains the fragment. An exception of
// another type is not caught here and fails the calling test.
void ExpectRejected(const Bytes& bytes, const std::string& fragment) {
  try {
    NativeArray3dSerializer::Deserialize(bytes);
    ADD_FAILURE() << "accepted bytes that should fail with: " << fragment;
  } catch (const VoxelAssetError& error) {
    EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos) << error.what();
  }
}

TEST(NativeArray3dSerializerTest, DamagedAssetsFailWithAClearError) {
  const Bytes golden = GoldenPlain2x1x1();
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* fragment;
  };
  const std::vector<Case> cases = {
      {"length mismatch", [](Bytes& b) { b[ArrayLengthOffset(b)] = 3; }, "array length 3"},
      {"negative size", [](Bytes& b) { b[SizesOffset(b) + 3] = 0xFF; }, "negative size"},
      {"overflowing product",
       [](Bytes& b) {
         // Sets the three sizes to 0x40000000, which is 2^30. Their product is 2^90, which would
         // wrap to 0 in 64-bit arithmetic, so a limit check made after a plain multiplication
         // would miss it.
         for (int i = 0; i < 3; ++i) {
           b[SizesOffset(b) + 4 * i + 0] = 0;
           b[SizesOffset(b) + 4 * i + 1] = 0;
           b[SizesOffset(b) + 4 * i + 2] = 0;
           b[SizesOffset(b) + 4 * i + 3] = 0x40;
         }
       },
       "exceeds"},
      {"truncated", [](Bytes& b) { b.resize(b.size() - 3); }, "stream ends inside"},
      {"no end record", [](Bytes& b) { b.back() = 0x0C; }, "end record"},
      {"other record shape", [](Bytes& b) { b[1] = 0x11; }, "header record type"},
      {"other member name",
       [](Bytes& b) {
         // The changed name keeps its length, so the length prefix stays valid and the failure
         // comes from comparing the name.
         const std::string sizeX = "SizeX";
         auto at = std::search(b.begin(), b.end(), sizeX.begin(), sizeX.end());
         *at = 'T';
       },
       "member name"},
      {"other element type", [](Bytes& b) { b[ArrayLengthOffset(b) + 4] = 9; }, "element type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case keeps damage from adding up, and the offset helpers need the
    // undamaged length.
    Bytes bytes = golden;
    c.damage(bytes);
    ExpectRejected(bytes, c.fragment);
  }
}

TEST(NativeArray3dSerializerTest, BrokenAndOversizedGzipStreamsFail) {
  Bytes zipped = NativeArray3dSerializer::Serialize(Grid2x1x1(), true);
  // The front half keeps flag byte 1, so the reader still takes the gzip path and runs out of data
  // there.
  Bytes truncated(zipped.begin(), zipped.begin() + zipped.size() / 2);
  ExpectRejected(truncated, "gzip");
  // A complete ten-byte gzip header follows the flag, so the error has to come from the compressed
  // data after it.
  Bytes garbage{1, 0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3, 0xFF, 0xFF, 0xFF};
  ExpectRejected(garbage, "gzip");

  // A stream that inflates beyond the cap stops at the cap instead of filling memory.
  const size_t chunks = static_cast<size_t>(NativeArray3dSerializer::MaxStreamBytes >> 20) + 1;
  const Bytes zeros(1 << 20, 0);
  Bytes bomb(8 << 20);
  z_stream z{};
  ASSERT_EQ(deflateInit2(&z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // Index 0 is left free for the flag byte, which is why the resize below adds one to total_out.
  z.next_out = bomb.data() + 1;
  z.avail_out = static_cast<uInt>(bomb.size() - 1);
  for (size_t i = 0; i < chunks; ++i) {
    z.next_in = const_cast<Bytef*>(zeros.data());
    z.avail_in = static_cast<uInt>(zeros.size());
    // Only the last chunk finishes the stream. If the output buffer were too small, that call
    // would return Z_OK and the assertion would stop the test.
    ASSERT_EQ(deflate(&z, i + 1 == chunks ? Z_FINISH : Z_NO_FLUSH),
              i + 1 == chunks ? Z_STREAM_END : Z_OK);
  }
  bomb.resize(z.total_out + 1);
  deflateEnd(&z);
  bomb[0] = 1;
  ExpectRejected(bomb, "inflated stream exceeds");
}

}  // namespace
}  // namespace quillast::voxel_engine
