#pragma once

#include <filesystem>

namespace engine::sdk {

// Free space available to the game on the file system holding `path`, in whole megabytes;
// 0 when the path's file system cannot be asked.
int AvailableStorageMegabytes(const std::filesystem::path& path);

}  // namespace engine::sdk
