/*
 * Checks how game settings are read from JSON text into a typed record. Fields left out keep their
 * defaults, what is written reads back the same, and bad input ends in one exception type that
 * carries the file, the path of the field and the problem. That lets whoever edits a config find
 * the exact entry at fault.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/config/game_config.h"
#include "engine/serial/config_asset.h"

namespace {

using engine::serial::ConfigAssetError;
using engine::serial::ParseConfigAsset;
using tarnwell::core::configs::GameConfig;

TEST(ConfigAsset, MissingFieldsKeepTheNewAssetDefaults) {
  // Only one field is given, so the rest, nested records included, must come from the
  // default-constructed config.
  const GameConfig c = ParseConfigAsset<GameConfig>(R"({"UnitSpeed": 12})", "GameConfig.json");
  EXPECT_EQ(c.UnitSpeed, 12);
  EXPECT_EQ(c.BulletImpactForce, 100);
  EXPECT_EQ(c.FractureObjectsMassMinMax, glm::vec2(1, 2));
  EXPECT_EQ(c.ExplosionTorque, 500);
  EXPECT_EQ(c.PlayerConfig.sizeMax, 30);
  EXPECT_EQ(c.PlayerConfig.cameraMax, glm::vec3(0, 6, -50));
  EXPECT_EQ(c.MagnetConfig.SpeedMinMax, glm::vec2(1.1f, 1.6f));
  EXPECT_EQ(c.EnemiesConfig.MaxIterations, 4);
  EXPECT_EQ(c.DefaultNpcGunConfig.autoAimRange, 20);
  EXPECT_EQ(c.DefaultNpcGunConfig.haptic, -1);
  EXPECT_TRUE(c.DefaultNpcGunConfig.rangeWeapon);
  EXPECT_EQ(c.HapticConfig.ItemCollectPreset, tarnwell::core::configs::HapticPreset::LightImpact);
}

TEST(ConfigAsset, WhatIsWrittenReadsBackTheSame) {
  GameConfig c;
  // Lists are filled several levels deep, with changes at index 1, so entries left at their
  // defaults must survive the trip too.
  c.PlayerConfig.SizeData.resize(3);
  c.PlayerConfig.SizeData[1].RequiredScore = 250;
  c.EnemiesConfig.SpawData.resize(1);
  c.EnemiesConfig.SpawData[0].SpawnersConfig.resize(2);
  c.EnemiesConfig.SpawData[0].SpawnersConfig[1].PrefabsData.push_back({"Police/Officer"});
  c.upgradesConfig.upgrades.push_back(
      {tarnwell::core::configs::UpgradeType::Speed, "Configs/Upgrades/Speed.csv"});
  const std::string text = nlohmann::json(c).dump();
  const GameConfig back = ParseConfigAsset<GameConfig>(text, "GameConfig.json");
  // Compared as JSON, which covers every field that is written without needing an equality
  // operator on the config types.
  EXPECT_EQ(nlohmann::json(back), nlohmann::json(c));
  EXPECT_EQ(back.EnemiesConfig.SpawData[0].SpawnersConfig[1].PrefabsData[0].Prefab,
            "Police/Officer");
}

TEST(ConfigAsset, BadFieldsAreNamedByFileAndPath) {
  struct Case {
    const char* json;
    const char* path;
    const char* problem;
  };
  // Paths are JSON pointers with list positions counted from 0, so the misspelled field in the
  // second SpawData entry is found under /SpawData/1. A fraction or a boolean is not turned into
  // an integer, and 9999999999 is refused as too large, not wrapped. A vector written as a list is
  // reported at the vector itself.
  const Case cases[] = {
      {R"({"UnitSped": 1})", "/UnitSped", "unknown field"},
      {R"({"PlayerConfig": {"sizeMinn": 1}})", "/PlayerConfig/sizeMinn", "unknown field"},
      {R"({"EnemiesConfig": {"SpawData": [{}, {"SpawnersConfig": [{"Dealy": 1}]}]}})",
       "/EnemiesConfig/SpawData/1/SpawnersConfig/0/Dealy", "unknown field"},
      {R"({"UnitSpeed": "fast"})", "/UnitSpeed", "number"},
      {R"({"DeadLayer": 2.5})", "/DeadLayer", "expected an integer, found a number"},
      {R"({"DeadLayer": true})", "/DeadLayer", "expected an integer, found a boolean"},
      {R"({"DeadLayer": 9999999999})", "/DeadLayer", "out of range"},
      {R"({"UseCameraDirection": 1})", "/UseCameraDirection", "boolean"},
      {R"({"PlayerConfig": {"cameraMin": [0, 1, 2]}})", "/PlayerConfig/cameraMin", ""},
      {R"({"PlayerConfig": {"SizeData": [{}, {}, {"Size": "big"}]}})",
       "/PlayerConfig/SizeData/2/Size", "number"},
      {R"({"PlayerConfig": {"SizeData": {"Size": 1}}})", "/PlayerConfig/SizeData", ""},
      {R"({"upgradesConfig": {"upgrades": [{"upgradeType": "Heath"}]}})",
       "/upgradesConfig/upgrades/0/upgradeType", "unknown value \"Heath\""},
      {R"({"Levels": {"Levels": [{"Scene": 3}]}})", "/Levels/Levels/0/Scene", "string"},
      {R"([1, 2])", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      ParseConfigAsset<GameConfig>(c.json, "Configs/GameConfig.json");
      // Reached only when parsing did not throw, so input that is wrongly accepted fails the case.
      ADD_FAILURE() << "accepted";
    } catch (const ConfigAssetError& e) {
      EXPECT_EQ(e.File(), "Configs/GameConfig.json");
      EXPECT_EQ(e.Path(), c.path) << e.what();
      EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Configs/GameConfig.json"), std::string::npos);
    }
  }
}

TEST(ConfigAsset, SyntaxErrorsAndMissingFilesNameTheFile) {
  try {
    ParseConfigAsset<GameConfig>("{\"UnitSpeed\": }", "broken.json");
    ADD_FAILURE() << "accepted";
  } catch (const ConfigAssetError& e) {
    EXPECT_EQ(e.File(), "broken.json");
    EXPECT_NE(e.Problem().find("line 1"), std::string::npos) << e.what();
  }
  // An absent file raises the same type as bad content, so callers need one handler for both.
  EXPECT_THROW(engine::serial::LoadConfigAsset<GameConfig>("/nonexistent/GameConfig.json"),
               ConfigAssetError);
}

}  // namespace
