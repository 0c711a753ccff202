/*
 * Runs the real executable as a child process and checks its printed score line against the
 * settings file it leaves behind. The money figure ties the two together: it is parsed from the
 * output, then compared with the saved item count.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// A minute of the headless game: the monster smashes, scores, grows and is paid, and the money
// it holds at the end is what the settings file keeps.
TEST(ScoreRun, AMinuteOfAutoplayScoresGrowsDamagesBuildingsAndSavesTheMoney) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a minute of the game takes minutes under the sanitizers; the default build "
                  "runs it";
#endif
  // The process id keeps test processes running at the same time out of each other's data.
  const fs::path dir =
      fs::temp_directory_path() / ("tarnwell_score_run_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string command = std::string(TARNWELL_EXECUTABLE) +
                              " --headless --seconds 60 --data-dir '" + dir.string() + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::array<char, 4096> buffer;
  std::string line;
  while (std::fgets(buffer.data(), buffer.size(), pipe.get())) {
    // A later score line replaces an earlier one, so the last is checked. It keeps its newline,
    // which the pattern expects.
    if (std::string(buffer.data()).rfind("tarnwell: score:", 0) == 0) line = buffer.data();
  }
  const std::regex format(
      "tarnwell: score: score (\\d+), size level (\\d+), money (\\d+), buildings damaged (\\d+), "
      "voxels destroyed (\\d+)\n");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(line, m, format)) << "no score line: " << line;
  EXPECT_GT(std::stoi(m[1]), 0) << line;
  EXPECT_GE(std::stoi(m[2]), 2) << line;
  const int money = std::stoi(m[3]);
  EXPECT_GT(money, 0) << line;
  EXPECT_GE(std::stoi(m[4]), 3) << line;
  EXPECT_GT(std::stoi(m[5]), 0) << line;

  std::ifstream in(dir / "settings.json");
  ASSERT_TRUE(in) << "no settings file";
  const auto settings = nlohmann::json::parse(in);
  // The stored value is a string that itself holds JSON, hence the second parse.
  const auto& stored = settings.at("values").at("PlayerData_PlayerItemsData").at("s");
  const auto items = nlohmann::json::parse(stored.get<std::string>());
  EXPECT_EQ(items.at("ItemsAmount").at("0").at("count").get<int>(), money);
  fs::remove_all(dir);
}

}  // namespace
