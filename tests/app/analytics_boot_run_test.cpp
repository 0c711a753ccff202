#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunLog {
  std::vector<std::string> delivered;  // event ids, or the step ids of funnel steps
  std::vector<std::string> problems;   // warnings and errors
};

// A short headless run on the data directory: what the debug-log back-end delivered, and what
// went wrong.
RunLog RunGame(const fs::path& dataDir) {
  const std::string command = std::string(TARNWELL_EXECUTABLE) +
                              " --headless --frames 30 --data-dir '" + dataDir.string() + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  RunLog log;
  if (!pipe) return {{}, {"cannot run " + command}};
  std::array<char, 4096> buffer;
  bool inDelivered = false;
  while (std::fgets(buffer.data(), buffer.size(), pipe.get())) {
    std::string line = buffer.data();
    line = line.substr(0, line.find('\n'));
    if (line.rfind("[Warning]", 0) == 0 || line.rfind("[Error]", 0) == 0) {
      log.problems.push_back(line);
      inDelivered = false;
    } else if (line == "[Log] Analytic Event:") {
      inDelivered = true;
    } else if (inDelivered && line.rfind("Id: ", 0) == 0) {
      log.delivered.push_back(line.substr(4, line.find(',') - 4));
    } else if (inDelivered && line.rfind("Key: step_id, Value: ", 0) == 0) {
      log.delivered.back() = line.substr(21);
    } else if (line.rfind("[", 0) == 0) {
      inDelivered = false;
    }
  }
  return log;
}

TEST(AnalyticsBootRun, AFirstStartSendsTheLaunchStepsAndALaterOneOnlyTheSessionEvents) {
  const fs::path dir =
      fs::temp_directory_path() / ("tarnwell_analytics_boot_run_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const RunLog first = RunGame(dir);
  EXPECT_EQ(first.delivered,
            (std::vector<std::string>{"00_01_install", "00_02_launchscreen_loading_start",
                                      "SessionStart", "UserStatus", "00_04_core_loading_start",
                                      "00_05_core_loading_end"}));
  EXPECT_TRUE(first.problems.empty()) << first.problems.front();

  const RunLog second = RunGame(dir);
  EXPECT_EQ(second.delivered, (std::vector<std::string>{"SessionStart", "UserStatus"}));
  ASSERT_EQ(second.problems.size(), 3u);
  for (const std::string& problem : second.problems) {
    EXPECT_EQ(problem, "[Warning] Event Analytic Event:");
  }
  fs::remove_all(dir);
}

}  // namespace
