/*
 * Times a quest or task try against the wall clock and keeps its counters. SaveTryTime closes one
 * try and opens the next, ResetCounters starts the whole record over, and to_json writes the part
 * that is reported.
 */
#include "telemetry/game_analytics/game_statistics_data.h"

#include <chrono>
#include <cstdint>
#include <limits>

#include "telemetry/game_analytics/analytics_player_data.h"

namespace tarnwell::analytics {

using engine::scene::WallClock;

int GameStatisticsData::SecondsFromStartTime() const {
  using Limits = std::numeric_limits<int>;
  const WallClock::TimePoint now = WallClock::Now();
  // Whole seconds of each end first, so the earliest start cannot overflow the difference.
  const auto seconds = [](WallClock::TimePoint t) {
    return std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count();
  };
  const std::int64_t a = seconds(_startTime);
  const std::int64_t b = seconds(now);
  // Taken in double, where a huge span loses some precision but cannot overflow.
  const double span = static_cast<double>(b) - static_cast<double>(a);
  // Out-of-range spans return here, before the exact subtraction below could overflow on a start
  // time never set.
  if (span >= Limits::max()) return Limits::max();
  if (span <= Limits::min()) return Limits::min();
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(now - _startTime).count());
}

void GameStatisticsData::ResetStartTime() {
  _startTime = WallClock::Now();
}

void GameStatisticsData::ResetCounters() {
  // The weapon is not touched here and carries over.
  ResetStartTime();
  PlayerDeaths = 0;
  PreviousTryTime = 0;
  DestroyedCars = 0;
  Kills = 0;
  CarTheftCounter = 0;
  RobedObjects = 0;
}

void GameStatisticsData::SaveTryTime() {
  // Must be read before the reset, which would bring it to about 0.
  PreviousTryTime = SecondsFromStartTime();
  ResetStartTime();
}

// PreviousTryTime and the start time stay out; the keys keep the order given here.
void to_json(nlohmann::ordered_json& j, const GameStatisticsData& data) {
  j = nlohmann::ordered_json{
      {"player_deaths", data.PlayerDeaths},   {"weapon", data.Wapon},
      {"cars_destroyed", data.DestroyedCars}, {"npc_kills", data.Kills},
      {"cars_theft", data.CarTheftCounter},   {"objects_robbed", data.RobedObjects}};
}

}  // namespace tarnwell::analytics
