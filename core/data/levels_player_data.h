/*
 * Keeps level progress as a saved record; reads and changes go through Data(), which creates
 * defaults when nothing is loaded.
 */
#pragma once

#include "core/data/player_data.h"

namespace tarnwell::level::player_data {

struct LevelsContent {
  int currentLevelIndex = 0;
  int finishedLevelsCount = 0;
};
TARNWELL_PLAYER_DATA_CONTENT(LevelsContent, currentLevelIndex, finishedLevelsCount)

class LevelsPlayerData : public core::data::PlayerDataBase<LevelsContent, LevelsPlayerData> {
 public:
  // Part of the store key: a new name would leave existing progress unread.
  static constexpr const char* kTypeName = "LevelsPlayerData";

  int CurrentLevelIndex() { return Data().currentLevelIndex; }
  int FinishedLevelsCount() { return Data().finishedLevelsCount; }
  void SetCurrentLevelIndex(int value, bool autoSave) {
    Data().currentLevelIndex = value;
    // Without autoSave the index stays in memory until this record is next saved.
    if (autoSave) SaveData();
  }
  void IncreaseFinishedLevelsCount() {
    ++Data().finishedLevelsCount;
    SaveData();
  }
};

}  // namespace tarnwell::level::player_data
