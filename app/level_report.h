#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/player_loop.h"

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// Watches the level loader from the end of the boot and reports what the run loaded:
// "tarnwell: level City (Scenes/City) loaded at frame F; services S; runner U update and P
// physics entries; entities E".
class LevelReport {
 public:
  explicit LevelReport(engine::scene::World& world);
  ~LevelReport();
  LevelReport(const LevelReport&) = delete;
  LevelReport& operator=(const LevelReport&) = delete;

  std::string SummaryLine() const;

 private:
  // The boot registers the loader a frame or more after its scene has loaded.
  bool TrySubscribe();

  engine::scene::World& world_;
  engine::scene::PhaseRegistration watch_;
  std::uint64_t subscription_ = 0;
  std::int64_t loadedAtFrame_ = -1;
  std::string levelName_;
};

}  // namespace tarnwell::app
