/*
 * Checks how arguments and environment become options, and how the main loop counts and times
 * frames. Parsing takes the environment as a function, so these tests supply variables from a map
 * and never touch the real ones. A failed parse is reported through the error text of its result.
 * The loop tests run headless with a fixed step, which makes frame counts and simulated time
 * exact.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "engine/scene/world.h"

namespace tarnwell::app {
namespace {

// The map is captured by value, so the returned function does not depend on the argument's
// lifetime. A missing name gives nullopt, which differs from a variable that is set but empty.
Environment Env(std::map<std::string, std::string> vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(CommandLine, ReadsEveryOption) {
  // Mixes both spellings, a value as the next argument and a value after an equals sign. The seed
  // is the largest 32-bit unsigned number, and DISPLAY is set so that headless can only come from
  // the flag.
  const auto r = ParseCommandLine({"--headless", "--frames", "300", "--seconds=2.5", "--seed",
                                   "4294967295", "--data-dir", "/tmp/d", "--window-shots=S",
                                   "--debug-panel"},
                                  Env({{"DISPLAY", ":0"}}));
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 300);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(r.options.seed, 4294967295u);
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.windowShots, "S");
  EXPECT_TRUE(r.options.debugPanel);
  EXPECT_FALSE(r.options.help);
  EXPECT_TRUE(ParseCommandLine({"--help"}, Env({})).options.help);
}

TEST(CommandLine, HeadlessWhenNoDisplayAndDefaultDataDir) {
  EXPECT_TRUE(ParseCommandLine({}, Env({{"HOME", "/home/u"}})).options.headless);
  // A display variable that is set but empty counts as no display.
  EXPECT_TRUE(ParseCommandLine({}, Env({{"DISPLAY", ""}})).options.headless);
  EXPECT_FALSE(ParseCommandLine({}, Env({{"WAYLAND_DISPLAY", "wayland-0"}})).options.headless);
  EXPECT_EQ(ParseCommandLine({}, Env({{"HOME", "/home/u"}})).options.dataDir,
            "/home/u/.local/share/tarnwell");
  // XDG_DATA_HOME wins over HOME when both are set.
  EXPECT_EQ(
      ParseCommandLine({}, Env({{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/x"}})).options.dataDir,
      "/x/tarnwell");
}

TEST(CommandLine, BadArgumentsAreErrors) {
  // Numbers must be used up whole, so 1e3 and 12x fail as frame counts; nan and inf are refused as
  // seconds, and 4294967296 is one above the largest seed. In "--frames=" followed by "3" the
  // empty value does not borrow the next argument.
  const std::vector<std::vector<std::string>> bad{{"--frames"},         {"--frames", "0"},
                                                  {"--frames", "-3"},   {"--frames", "1e3"},
                                                  {"--frames", "12x"},  {"--seconds", "0"},
                                                  {"--seconds", "nan"}, {"--seconds", "inf"},
                                                  {"--seed", "-1"},     {"--seed", "4294967296"},
                                                  {"--data-dir", ""},   {"--headless=yes"},
                                                  {"--fps", "3"},       {"frames"},
                                                  {"--frames=", "3"},   {"--window-shots"},
                                                  {"--window-shots="}};
  for (const auto& args : bad) {
    const auto r = ParseCommandLine(args, Env({}));
    EXPECT_FALSE(r.error.empty()) << args[0];
  }
  EXPECT_NE(ParseCommandLine({"--bogus"}, Env({})).error.find("'--bogus'"), std::string::npos);
  EXPECT_NE(Usage().find("--data-dir DIR"), std::string::npos);
}

TEST(MainLoop, HeadlessRunsFixedStepsAndSummarises) {
  engine::scene::World world;
  MainLoop loop(world, true);
  const RunSummary byFrames = loop.Run({300, std::nullopt});
  EXPECT_EQ(byFrames.frames, 300);
  // 300 steps of 1/60 s make 5 s.
  EXPECT_NEAR(byFrames.simulatedSeconds, 5.0, 1e-9);
  EXPECT_EQ(world.GetTime().FrameCount(), 300);
  engine::scene::World other;
  MainLoop bySeconds(other, true);
  EXPECT_EQ(bySeconds.Run({std::nullopt, 1.0}).frames, 60);
  engine::scene::World third;
  MainLoop stopped(third, true);
  int asked = 0;
  // Answers false three times and true on the fourth call. Three frames run, so the question is
  // put before each frame; with no limit given, this check is what ends the loop.
  stopped.SetQuitCheck([&] { return ++asked > 3; });
  EXPECT_EQ(stopped.Run({}).frames, 3);
  const std::string text = FormatSummary(byFrames);
  for (const char* part : {"frames 300", "simulated 5.000 s", "wall", "median", "p99"}) {
    EXPECT_NE(text.find(part), std::string::npos) << text;
  }
}

TEST(MainLoop, FrameTimeStatistics) {
  double median = 0, p99 = 0;
  std::vector<double> times;
  for (int i = 1; i <= 100; ++i) times.push_back(i);
  FrameTimeStats(times, median, p99);
  // An even count averages the middle pair, 50 and 51. The 99th percentile is the 99th of the 100
  // sorted values, not interpolated.
  EXPECT_DOUBLE_EQ(median, 50.5);
  EXPECT_DOUBLE_EQ(p99, 99.0);
  // An empty list must give zero and not keep the 50.5 from before.
  FrameTimeStats({}, median, p99);
  EXPECT_EQ(median, 0.0);
}

}  // namespace
}  // namespace tarnwell::app
