/*
 * Counts game time by adding the wall clock time since lastSaveTime to the stored total. With 100
 * stored and a last save 5 seconds ago, TotalGameTime gives 105 and changes nothing.
 */
#include "telemetry/game_analytics/analytics_player_data_old.h"

#include "engine/scene/wall_clock.h"

namespace tarnwell::analytics {

using engine::scene::WallClock;

AnalyticsPlayerData_old::AnalyticsPlayerData_old() : lastSaveTime(WallClock::SecondsSinceEpoch()) {}

double AnalyticsPlayerData_old::TotalGameTime() {
  return Data().TotalGameTime + (WallClock::SecondsSinceEpoch() - lastSaveTime);
}

void AnalyticsPlayerData_old::SaveTotalGameTime() {
  const double now = WallClock::SecondsSinceEpoch();
  Data().TotalGameTime += now - lastSaveTime;
  // Uses the same reading as the sum above, so no time is lost or counted twice.
  lastSaveTime = now;
  SaveData();
}

void AnalyticsPlayerData_old::SetCompletedQuestsCount(int count) {
  Data().CompletedQuestsCount = count;
  SaveData();
}

}  // namespace tarnwell::analytics
