// analytics_tables: packs the event plan tables (tools/analytics_tables/tables/*.csv) into a zip,
// imports it, and writes the event table asset and the header of the id constants.
//   analytics_tables [--root SOURCE_DIR]     SOURCE_DIR defaults to the current directory
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/analytics_tables/analytics_tables.h"

namespace {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  namespace at = tarnwell::tools::analytics_tables;
  std::filesystem::path root = ".";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      root = argv[++i];
    } else {
      std::cerr << "usage: analytics_tables [--root SOURCE_DIR]\n";
      return 2;
    }
  }
  try {
    const auto archive = std::filesystem::temp_directory_path() / "analytics_tables.zip";
    const at::GeneratedFiles files = at::Generate(root / "tools/analytics_tables/tables", archive);
    std::filesystem::remove(archive);
    WriteFile(root / at::kEventsContainerPath, files.eventsContainerJson);
    WriteFile(root / at::kIdsHeaderPath, files.idsHeader);
    std::cout << "analytics_tables: wrote " << at::kEventsContainerPath << " and "
              << at::kIdsHeaderPath << "\n";
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
