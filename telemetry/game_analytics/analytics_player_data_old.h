#pragma once

#include "core/data/player_data.h"

namespace tarnwell::analytics {

struct AnalyticsPlayerDataOldContent {
  double TotalGameTime = 0;
  int CompletedQuestsCount = 0;
};
TARNWELL_PLAYER_DATA_CONTENT(AnalyticsPlayerDataOldContent, TotalGameTime, CompletedQuestsCount)

// The older analytics record: the game time over all runs and the quests completed. The time of
// the current run is counted on the wall clock from the record's creation or its last save.
class AnalyticsPlayerData_old
    : public core::data::PlayerDataBase<AnalyticsPlayerDataOldContent, AnalyticsPlayerData_old> {
 public:
  static constexpr const char* kTypeName = "AnalyticsPlayerData_old";

  AnalyticsPlayerData_old();

  // The stored time plus the time since the last save.
  double TotalGameTime();
  // Adds the time since the last save to the stored time, and saves.
  void SaveTotalGameTime();
  int CompletedQuestsCount() { return Data().CompletedQuestsCount; }
  // Saves at once.
  void SetCompletedQuestsCount(int count);

 private:
  double lastSaveTime;
};

}  // namespace tarnwell::analytics
