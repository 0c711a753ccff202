/*
 * Writes small archives to a temporary folder, reads them back and compares entries, bytes and
 * error texts. Reading either returns all entries or throws a ZipError whose message starts with
 * the archive's path.
 */
#include "engine/serial/zip_archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {

namespace es = engine::serial;
namespace fs = std::filesystem;

class ZipArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests run as parallel processes: each keeps a folder of its own.
    dir_ = fs::temp_directory_path() / ("tarnwell_zip_archive_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Binary mode keeps the bytes unchanged, which the comparison of two archives needs.
  std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Turns the outcome into text: the error message, or "read" when nothing was thrown.
  std::string ErrorOf(const fs::path& file, std::size_t cap = es::kDefaultMaxZipEntryBytes) {
    try {
      es::ReadZipEntries(file, cap);
    } catch (const es::ZipError& e) {
      return e.what();
    }
    return "read";
  }
  fs::path dir_;
};

TEST_F(ZipArchiveTest, EntriesComeBackInOrderAndTheSameEntriesGiveTheSameBytes) {
  // Covers a name with a folder and an entry without data, which must come back as an empty string
  // and not be dropped.
  const std::vector<es::ZipEntry> entries{{"a/One.csv", "1\n2\n"}, {"Two.csv", ""}};
  es::WriteZipEntries(dir_ / "first.zip", entries);
  es::WriteZipEntries(dir_ / "second.zip", entries);
  const auto read = es::ReadZipEntries(dir_ / "first.zip");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].name, "a/One.csv");
  EXPECT_EQ(read[0].data, "1\n2\n");
  EXPECT_EQ(read[1].data, "");
  EXPECT_EQ(Bytes(dir_ / "first.zip"), Bytes(dir_ / "second.zip"));
}

TEST_F(ZipArchiveTest, AMissingDamagedOrOversizedArchiveFailsNamingIt) {
  const fs::path missing = dir_ / "missing.zip";
  EXPECT_EQ(ErrorOf(missing).rfind(missing.string() + ": ", 0), 0u);

  const fs::path damaged = dir_ / "damaged.zip";
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read.
  std::ofstream(damaged, std::ios::binary) << "this is not a zip archive at all";
  EXPECT_EQ(ErrorOf(damaged).rfind(damaged.string() + ": ", 0), 0u);

  const fs::path cut = dir_ / "cut.zip";
  es::WriteZipEntries(cut, {{"Big.csv", std::string(4096, 'x')}});
  const std::string whole = Bytes(cut);
  // The whole archive was copied into memory first, since opening with trunc empties the file.
  std::ofstream(cut, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
  EXPECT_NE(ErrorOf(cut), "read");

  const fs::path big = dir_ / "big.zip";
  es::WriteZipEntries(big, {{"Big.csv", std::string(4096, 'x')}});
  // 4096 bytes exceed the cap of 1024 given here; the message names the archive, the entry and
  // both sizes.
  EXPECT_EQ(ErrorOf(big, 1024),
            big.string() + ": Big.csv: entry of 4096 bytes is above the limit of 1024");
}

}  // namespace
