/*
 * Feeds table text to ParseUpgradeTable and checks the levels or the exception that come back,
 * then drives UpgradesConfig::Init through a loader backed by an in-memory map. The first line of
 * a table is dropped and column 0 is ignored, so a level is known by its place in the vector
 * alone. Init follows the order of the upgrades list, and that order decides what Get returns
 * after a repeated type or a parse error.
 */
#include "core/config/upgrades_config.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

using tarnwell::core::configs::ParseUpgradeTable;
using tarnwell::core::configs::UpgradeData;
using tarnwell::core::configs::UpgradesConfig;
using tarnwell::core::configs::UpgradeType;
using Levels = std::vector<UpgradeData>;

TEST(UpgradeTable, Format) {
  struct Case {
    const char* name;
    const char* text;
    Levels levels;
  };
  // Costs end up whole although the text may hold a fraction. An exact half goes to the even
  // neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.51 is past the half and gives 3.
  const Case cases[] = {
      {"three rows",
       "level,value,cost\n0,100,0\n1,150.5,20\n2,200,45",
       {{100, 0}, {150.5f, 20}, {200, 45}}},
      {"header only", "level,value,cost", {}},
      {"header row ignored whatever it holds", "x\n0,1,2", {{1, 2}}},
      {"column 0 not read", "h\nanything,1,2", {{1, 2}}},
      {"trailing newline", "h\n0,1,2\n", {{1, 2}}},
      {"trailing empty line", "h\n0,1,2\n\n", {{1, 2}}},
      {"CRLF line ends", "h\r\n0,1,2\r\n1,3,4\r\n", {{1, 2}, {3, 4}}},
      {"halves round to even",
       "h\n0,1,2.5\n0,1,3.5\n0,1,0.5\n0,1,2.51",
       {{1, 2}, {1, 4}, {1, 0}, {1, 3}}},
      {"point without fraction or integer part", "h\n0,5.,.5", {{5, 0}}},
      {"quoted fields", "h\n\"a,b\",\"7\",8", {{7, 8}}},
      {"extra columns ignored", "h\n0,1,2,extra", {{1, 2}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseUpgradeTable(c.text, "t.csv"), c.levels) << c.name;
  }
}

TEST(UpgradeTable, BadFieldsThrowNamingTableRowAndColumn) {
  // Messages count rows from 1 after the header and columns from 0. In the text with the inner
  // empty line, that line itself is row 2.
  const char* bad[][2] = {
      {"h\n0,-1,2", "row 1 column 1"},       // sign
      {"h\n0,1, 2", "row 1 column 2"},       // space
      {"h\n0,1,1e3", "row 1 column 2"},      // exponent
      {"h\n0,1,1.000.0", "row 1 column 2"},  // two points
      {"h\n0,1,", "row 1 column 2"},         // empty
      {"h\n0,1", "row 1 column 2"},          // too few fields
      {"h\n0,1,2\n\n0,1,2", "row 2"},        // an empty line inside the table
      {"h\n0,1,99999999999", "too large"},
  };
  for (const auto& [text, where] : bad) {
    try {
      ParseUpgradeTable(text, "Configs/Upgrades/Health.csv");
      ADD_FAILURE() << "accepted " << text;
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Configs/Upgrades/Health.csv"), std::string::npos) << message;
      EXPECT_NE(message.find(where), std::string::npos) << message;
    }
  }
}

TEST(UpgradesConfig, InitParsesEveryTableTheLaterOfOneTypeWinning) {
  const std::map<std::string, std::string> files = {
      {"health.csv", "h\n0,100,0\n1,150,10"},
      {"health2.csv", "h\n0,300,0"},
      {"speed.csv", "h"},
      {"bad.csv", "h\n0,x,1"},
  };
  // The map's at() throws std::out_of_range for an unknown path, so a mistyped name cannot pass
  // for an empty table.
  const auto load = [&](const std::string& path) { return files.at(path); };
  UpgradesConfig config;
  config.upgrades = {{UpgradeType::Health, "health.csv"},
                     {UpgradeType::Speed, "speed.csv"},
                     {UpgradeType::Health, "health2.csv"}};
  config.Init(load);
  config.Init(load);  // twice is the same as once
  ASSERT_NE(config.Get(UpgradeType::Health), nullptr);
  EXPECT_EQ(*config.Get(UpgradeType::Health), (Levels{{300, 0}}));
  ASSERT_NE(config.Get(UpgradeType::Speed), nullptr);
  // A table with just a header gives a present but empty list, while a type without an entry gives
  // null, so the pointer needs a check before use.
  EXPECT_TRUE(config.Get(UpgradeType::Speed)->empty());
  EXPECT_EQ(config.Get(UpgradeType::Size), nullptr);

  UpgradesConfig broken;
  broken.upgrades = {{UpgradeType::Speed, "speed.csv"}, {UpgradeType::Size, "bad.csv"}};
  EXPECT_THROW(broken.Init(load), std::runtime_error);
  EXPECT_NE(broken.Get(UpgradeType::Speed), nullptr);  // tables before the bad one stay
  EXPECT_EQ(broken.Get(UpgradeType::Size), nullptr);
}

}  // namespace
