/*
 * Runs the table generator twice with a scratch archive in the temp directory, then compares the
 * results with each other and with the files in the source tree. A table changed without running
 * the tool again therefore fails here, and so does container JSON that differs from run to run.
 */
#include "tools/analytics_tables/analytics_tables.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {

namespace at = tarnwell::tools::analytics_tables;
namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped table and the id header must be exactly what the tables make now.
TEST(AnalyticsTables, CommittedFilesAreTheToolsOutputOfTheTables) {
  const fs::path root = fs::path(TARNWELL_ASSETS_DIR).parent_path();
  // The process id keeps test processes that run at the same time from sharing one archive path.
  const fs::path archive = fs::temp_directory_path() /
                           ("tarnwell_analytics_tables_" + std::to_string(getpid()) + ".zip");
  const at::GeneratedFiles first = at::Generate(root / "tools/analytics_tables/tables", archive);
  const at::GeneratedFiles second = at::Generate(root / "tools/analytics_tables/tables", archive);
  fs::remove(archive);
  EXPECT_EQ(first.eventsContainerJson, second.eventsContainerJson);
  EXPECT_EQ(first.eventsContainerJson, Read(root / at::kEventsContainerPath))
      << "run analytics_tables";
  EXPECT_EQ(first.idsHeader, Read(root / at::kIdsHeaderPath)) << "run analytics_tables";
}

}  // namespace
