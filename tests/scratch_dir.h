#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace tarnwell::tests {

// A fresh, empty folder under the system's temporary directory, removed again when it goes.
// Its name holds the process id and a counter, so test cases that ctest runs side by side (and
// builds tested at the same time) never share one.
class ScratchDir {
 public:
  explicit ScratchDir(std::string_view tag)
      : path_(std::filesystem::temp_directory_path() /
              ("tarnwell_" + std::string(tag) + "_" + std::to_string(::getpid()) + "_" +
               std::to_string(NextIndex()))) {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  operator const std::filesystem::path&() const { return path_; }

 private:
  static int NextIndex() {
    static std::atomic<int> next{0};
    return next++;
  }

  std::filesystem::path path_;
};

}  // namespace tarnwell::tests
