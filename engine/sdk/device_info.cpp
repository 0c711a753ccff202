/*
 * Gathers facts about a Linux machine from /proc, /sys and system calls. Each helper turns its own
 * failure into an empty string or 0, so ReadDeviceFacts runs straight through and one unreadable
 * source leaves the other facts intact. SystemDeviceInfo reads them once as it is built, while its
 * free space is measured again at each call.
 */
#include "engine/sdk/device_info.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <string_view>

#include "engine/sdk/storage_space.h"

namespace engine::sdk {
namespace {

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text has no first character to keep, and substr would throw on npos.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::string FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  return Trim(line);
}

// The first "model name" of /proc/cpuinfo.
std::string ProcessorType() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    // With position 0, rfind can match only at the start of the line, which makes this a prefix
    // test.
    if (line.rfind("model name", 0) != 0) continue;
    const auto colon = line.find(':');
    if (colon != std::string::npos) return Trim(std::string_view(line).substr(colon + 1));
  }
  return {};
}

std::string HostName() {
  char name[256] = {};
  // One byte is held back from gethostname, so the zero-filled buffer stays terminated even when a
  // long name is cut off.
  if (gethostname(name, sizeof(name) - 1) != 0) return {};
  return name;
}

std::string SystemNameAndVersion() {
  struct utsname info {};
  if (uname(&info) != 0) return {};
  return std::string(info.sysname) + " " + info.release + " " + info.version;
}

}  // namespace

int SystemMemoryMegabytes() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  // totalram counts units of mem_unit bytes. For example, 2097152 units of 4096 bytes are
  // 8589934592 bytes, which gives 8192 megabytes.
  const unsigned long long bytes = static_cast<unsigned long long>(info.totalram) *
                                   static_cast<unsigned long long>(info.mem_unit);
  const unsigned long long megabytes = bytes / (1024ull * 1024ull);
  // Capped because a larger count would not fit the int result.
  return megabytes > static_cast<unsigned long long>(INT_MAX) ? INT_MAX
                                                              : static_cast<int>(megabytes);
}

const char* OperatingSystemFamilyName(OperatingSystemFamily family) {
  switch (family) {
    case OperatingSystemFamily::MacOSX:
      return "MacOSX";
    case OperatingSystemFamily::Windows:
      return "Windows";
    case OperatingSystemFamily::Linux:
      return "Linux";
    case OperatingSystemFamily::Other:
      break;
  }
  return "Other";
}

DeviceFacts ReadDeviceFacts() {
  DeviceFacts facts;
  facts.processorType = ProcessorType();
  facts.systemMemorySize = SystemMemoryMegabytes();
  facts.deviceName = HostName();
  facts.deviceModel = FirstLine("/sys/class/dmi/id/product_name");
  facts.operatingSystem = SystemNameAndVersion();
  facts.operatingSystemFamily = OperatingSystemFamily::Linux;
  return facts;
}

SystemDeviceInfo::SystemDeviceInfo(std::filesystem::path dataDirectory,
                                   std::string graphicsDeviceName)
    : dataDirectory_(std::move(dataDirectory)), facts_(ReadDeviceFacts()) {
  // Set after facts_ is filled, since ReadDeviceFacts leaves this name empty.
  facts_.graphicsDeviceName = std::move(graphicsDeviceName);
}

int SystemDeviceInfo::StorageAvailable() const {
  return AvailableStorageMegabytes(dataDirectory_);
}

}  // namespace engine::sdk
