#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/player_loop.h"

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// What the population systems did over the run, summed over every level the run played.
struct PopulationCounts {
  long long Spawned = 0;      // spawner spawns
  long long NewObjects = 0;   // of them, new copies rather than pooled ones
  long long Despawned = 0;    // pedestrians destroyed by distance
  long long Unloaded = 0;     // unloads carried out
  long long SwitchedOff = 0;  // objects switched off by distance
  PopulationCounts& operator+=(const PopulationCounts& other);
};

// Watches the city's population every frame and reports it at the end of the run:
// "tarnwell: population: people P (most M), cars C, spawned S (new objects N), despawned D,
// unloaded U, switched off F; entities E1/E2, objects O1/O2, memory R1/R2 MB": living humans but
// the player at the end and the most in a frame, active cars, the counts above, and the live
// entities, scene objects and resident memory at a third of the run and at the end.
class PopulationReport {
 public:
  // `expectedFrames`: the run's length in frames, when known; the first sample is taken at a
  // third of it (at the first frame otherwise).
  PopulationReport(engine::scene::World& world, std::int64_t expectedFrames);
  PopulationReport(const PopulationReport&) = delete;
  PopulationReport& operator=(const PopulationReport&) = delete;

  std::string SummaryLine() const;
  PopulationCounts Counts() const;

 private:
  struct Sample {
    long long entities = 0;
    long long objects = 0;
    double memory = 0.0;
  };
  void Watch();
  Sample Take() const;
  // The counts of the systems of the level playing now; which runner they came from.
  PopulationCounts Running(int& runner) const;

  engine::scene::World& world_;
  engine::scene::PhaseRegistration watch_;
  std::int64_t sampleAt_ = 1;
  std::int64_t frames_ = 0;
  int most_ = 0;
  Sample first_;
  // Counts of levels already torn down, and the latest counts of the one playing.
  PopulationCounts ended_;
  PopulationCounts current_;
  int runner_ = 0;
};

}  // namespace tarnwell::app
