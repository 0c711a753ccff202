/*
 * Multiplies the resident page count, the second number in /proc/self/statm, by the system's page
 * size.
 */
#include "engine/sdk/heap_usage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace engine::sdk {

std::size_t HeapBytesInUse() {
  const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[128];
  const ssize_t n = read(fd, text, sizeof(text) - 1);
  close(fd);
  if (n <= 0) return 0;
  text[n] = '\0';
  // "size resident shared ...", in pages.
  char* end = nullptr;
  // Parsed only to move end past the total size; 300 resident pages of 4096 bytes then give
  // 1228800.
  std::strtoull(text, &end, 10);
  const unsigned long long resident = std::strtoull(end, nullptr, 10);
  const long page = sysconf(_SC_PAGESIZE);
  return page > 0 ? static_cast<std::size_t>(resident) * static_cast<std::size_t>(page) : 0;
}

}  // namespace engine::sdk
