#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunLog {
  std::vector<std::string> delivered;  // event ids, or the step ids of funnel steps
  std::vector<std::map<std::string, std::string>> parameters;  // of each delivered event
  std::vector<std::string> problems;                           // warnings and errors
  std::string output;                                          // everything the run printed
};

// A short headless run on the data directory: what the debug-log back-end delivered, and what
// went wrong. `environment` goes before the command.
RunLog RunGame(const fs::path& dataDir, const std::string& environment = "") {
  const std::string command = environment + " " + std::string(TARNWELL_EXECUTABLE) +
                              " --headless --frames 30 --data-dir '" + dataDir.string() + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  RunLog log;
  if (!pipe) return {{}, {}, {"cannot run " + command}, {}};
  std::array<char, 4096> buffer;
  bool inDelivered = false;
  while (std::fgets(buffer.data(), buffer.size(), pipe.get())) {
    std::string line = buffer.data();
    log.output += line;
    line = line.substr(0, line.find('\n'));
    if (line.rfind("[Warning]", 0) == 0 || line.rfind("[Error]", 0) == 0) {
      log.problems.push_back(line);
      inDelivered = false;
    } else if (line == "[Log] Analytic Event:") {
      inDelivered = true;
    } else if (inDelivered && line.rfind("Id: ", 0) == 0) {
      log.delivered.push_back(line.substr(4, line.find(',') - 4));
      log.parameters.emplace_back();
    } else if (inDelivered && line.rfind("Key: ", 0) == 0) {
      const auto comma = line.find(", Value: ");
      log.parameters.back()[line.substr(5, comma - 5)] = line.substr(comma + 9);
      if (line.rfind("Key: step_id, Value: ", 0) == 0) log.delivered.back() = line.substr(21);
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
  // The level's monster starts an attempt, whose first performance figures go out at once.
  EXPECT_EQ(first.delivered,
            (std::vector<std::string>{
                "00_01_install", "00_02_launchscreen_loading_start", "SessionStart", "UserStatus",
                "00_03_launchscreen_loading_end", "00_04_core_loading_start", "AttemptStart",
                "LevelTechPerformance", "00_05_core_loading_end"}));
  // The ads service's banner switch is the only complaint, once per start.
  const std::string banner = "[Error] Ad banner is not implemented";
  EXPECT_EQ(first.problems, std::vector<std::string>{banner});

  const RunLog second = RunGame(dir);
  EXPECT_EQ(second.delivered, (std::vector<std::string>{"SessionStart", "UserStatus",
                                                        "AttemptStart", "LevelTechPerformance"}));
  ASSERT_EQ(second.problems.size(), 5u);
  EXPECT_EQ(std::count(second.problems.begin(), second.problems.end(), banner), 1);
  EXPECT_EQ(
      std::count(second.problems.begin(), second.problems.end(), "[Warning] Event Analytic Event:"),
      4);
  fs::remove_all(dir);
}

// The two runs' events as the attribution back-end and the debug log saw them.
TEST(AnalyticsBootRun, TwoRunsCarryTheBaseParametersAndNeverShowTheToken) {
  const fs::path dir =
      fs::temp_directory_path() / ("tarnwell_attribution_run_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string token = "zz9secret4token";
  const RunLog first = RunGame(dir, "TARNWELL_ATTRIBUTION_APP_TOKEN=" + token);
  const RunLog second = RunGame(dir, "TARNWELL_ATTRIBUTION_APP_TOKEN=" + token);
  for (const RunLog* run : {&first, &second}) {
    ASSERT_FALSE(run->parameters.empty());
    EXPECT_NE(run->output.find("tarnwell: attribution: " + std::to_string(run->delivered.size()) +
                               " events tracked\n"),
              std::string::npos);
    EXPECT_EQ(run->output.find(token), std::string::npos);
    // Rising: a funnel step passed before still asks for its number and is then held back.
    int eventId = 0;
    for (const auto& parameters : run->parameters) {
      EXPECT_EQ(parameters.at("level_id"), "01");
      const int next = std::stoi(parameters.at("event_id"));
      EXPECT_GT(next, eventId);
      eventId = next;
    }
  }
  // SessionStart comes after the session is counted.
  EXPECT_EQ(first.parameters[2].at("session_id"), "1");
  EXPECT_EQ(second.parameters[0].at("session_id"), "2");
  EXPECT_GE(std::stof(second.parameters[0].at("total_playtime")),
            std::stof(first.parameters.back().at("total_playtime")));
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find(token), std::string::npos) << entry.path();
  }
  fs::remove_all(dir);
}

}  // namespace
