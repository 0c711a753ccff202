/*
 * Reads a zip archive fully into memory and writes one from memory through libzip. Reading walks
 * the entries by index and unpacks each under a byte limit; writing only queues entries until the
 * final close. Both hold the archive in an owning pointer, so a ZipError thrown midway still frees
 * it.
 */
#include "engine/serial/zip_archive.h"

#include <zip.h>

#include <memory>

namespace engine::serial {
namespace {

// Unlike zip_close, zip_discard drops queued changes, so a write that fails midway leaves the file
// on disk as it was.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// 1 January 1980, the earliest time a zip entry can carry.
constexpr time_t kFixedEntryTime = 315532800;

std::string OpenErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The text belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

[[noreturn]] void Fail(const std::filesystem::path& archive, const std::string& what) {
  throw ZipError(archive.string() + ": " + what);
}

std::string ReadEntry(const std::filesystem::path& path, zip_t* archive, zip_uint64_t index,
                      const zip_stat_t& stat, std::size_t maxEntryBytes) {
  const std::string name = stat.name;
  // Refuses early, before unpacking anything, when libzip marks the recorded size as valid.
  if ((stat.valid & ZIP_STAT_SIZE) && stat.size > maxEntryBytes) {
    Fail(path, name + ": entry of " + std::to_string(stat.size) + " bytes is above the limit of " +
                   std::to_string(maxEntryBytes));
  }
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
  if (!file) Fail(path, name + ": " + zip_strerror(archive));
  std::string data;
  char buffer[8192];
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), buffer, sizeof(buffer));
    if (got < 0) Fail(path, name + ": " + zip_file_strerror(file.get()));
    if (got == 0) break;
    // The recorded size may be absent or wrong, so the real bytes are counted too. With a limit of
    // 10000, a first chunk of 8192 fits, but a second would make 16384 and fails before it is
    // appended.
    if (data.size() + static_cast<std::size_t>(got) > maxEntryBytes) {
      Fail(path,
           name + ": entry is above the limit of " + std::to_string(maxEntryBytes) + " bytes");
    }
    data.append(buffer, static_cast<std::size_t>(got));
  }
  return data;
}

}  // namespace

std::vector<ZipEntry> ReadZipEntries(const std::filesystem::path& path, std::size_t maxEntryBytes) {
  int code = 0;
  ArchivePtr archive(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
  if (!archive) Fail(path, OpenErrorText(code));
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  std::vector<ZipEntry> entries;
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
      Fail(path, "entry " + std::to_string(i) + ": " + zip_strerror(archive.get()));
    }
    const std::string name = stat.name;
    // Folder names end in a slash: "levels/" is skipped, "levels/a.txt" is read.
    if (!name.empty() && name.back() == '/') continue;
    entries.push_back({name, ReadEntry(path, archive.get(), index, stat, maxEntryBytes)});
  }
  return entries;
}

void WriteZipEntries(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
  int code = 0;
  ArchivePtr archive(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
  if (!archive) Fail(path, OpenErrorText(code));
  for (const ZipEntry& entry : entries) {
    // The entries' text outlives the archive's close below, so the source need not copy it.
    zip_source_t* source =
        zip_source_buffer(archive.get(), entry.data.data(), entry.data.size(), 0);
    if (!source) Fail(path, entry.name + ": " + zip_strerror(archive.get()));
    const zip_int64_t index = zip_file_add(archive.get(), entry.name.c_str(), source,
                                           ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    // zip_file_add takes over the source only on success; after a failure it must be freed here.
    if (index < 0) {
      zip_source_free(source);
      Fail(path, entry.name + ": " + zip_strerror(archive.get()));
    }
    zip_file_set_mtime(archive.get(), static_cast<zip_uint64_t>(index), kFixedEntryTime, 0);
  }
  // The archive is written here, and the handle is freed only on success. After a failure the
  // pointer still discards it; after success it must let go, or the handle would be freed twice.
  if (zip_close(archive.get()) != 0) Fail(path, zip_strerror(archive.get()));
  archive.release();
}

}  // namespace engine::serial
