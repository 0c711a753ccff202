#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::serial {

// A zip archive that cannot be read or written; the message names the archive.
class ZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ZipEntry {
  std::string name;  // path inside the archive, folders included
  std::string data;
};

// Entries larger than this are refused rather than read into memory.
inline constexpr std::size_t kDefaultMaxZipEntryBytes = 16u * 1024u * 1024u;

// Every file entry of the archive, in archive order (folder entries are skipped). Fails with
// ZipError naming the archive (and the entry) when the archive is missing or damaged, or an
// entry is above `maxEntryBytes`.
std::vector<ZipEntry> ReadZipEntries(const std::filesystem::path& archive,
                                     std::size_t maxEntryBytes = kDefaultMaxZipEntryBytes);

// Writes `entries` in order as a new archive, replacing any file there. Entry times are fixed,
// so the same entries always give the same bytes.
void WriteZipEntries(const std::filesystem::path& archive, const std::vector<ZipEntry>& entries);

}  // namespace engine::serial
