/*
 * Asks statvfs about the file system behind a path and converts the answer to megabytes.
 */
#include "engine/sdk/storage_space.h"

#include <sys/statvfs.h>

#include <climits>

namespace engine::sdk {

int AvailableStorageMegabytes(const std::filesystem::path& path) {
  struct statvfs info {};
  if (statvfs(path.c_str(), &info) != 0) return 0;
  // f_bavail counts the blocks open to unprivileged processes, in units of f_frsize: 1000000
  // blocks of 4096 bytes give 3906.
  const unsigned long long bytes = static_cast<unsigned long long>(info.f_bavail) *
                                   static_cast<unsigned long long>(info.f_frsize);
  const unsigned long long megabytes = bytes / (1024ull * 1024ull);
  return megabytes > static_cast<unsigned long long>(INT_MAX) ? INT_MAX
                                                              : static_cast<int>(megabytes);
}

}  // namespace engine::sdk
