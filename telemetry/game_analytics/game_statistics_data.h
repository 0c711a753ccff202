#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/scene/wall_clock.h"

namespace tarnwell::analytics {

// Statistics of a quest or of one of its tasks. Only the counts and the weapon are written.
class GameStatisticsData {
 public:
  int PlayerDeaths = 0;
  std::optional<std::string> Wapon;
  int DestroyedCars = 0;
  int Kills = 0;
  int CarTheftCounter = 0;
  int RobedObjects = 0;
  int PreviousTryTime = 0;

  // Whole seconds since the last reset, truncated; held to the int32 range, since a record
  // never reset counts from the earliest date-time.
  int SecondsFromStartTime() const;

  void ResetStartTime();
  // The start time and every count but the weapon back to zero.
  void ResetCounters();
  // Keeps the time of this try, then starts the next.
  void SaveTryTime();

  static GameStatisticsData Empty() { return {}; }

 private:
  engine::scene::WallClock::TimePoint _startTime = engine::scene::WallClock::TimePoint::min();
};

void to_json(nlohmann::ordered_json& j, const GameStatisticsData& data);

}  // namespace tarnwell::analytics
