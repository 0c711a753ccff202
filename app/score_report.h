#pragma once

#include <memory>
#include <string>

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// Watches the run's voxel damage and the monster's size: "tarnwell: score: score S, size level
// L, money M, buildings damaged B, voxels destroyed V". S and L are the monster's last, M the money
// held at the end, B the distinct buildings that lost voxels, V the voxels of every damage event,
// each counted once.
class ScoreReport {
 public:
  explicit ScoreReport(engine::scene::World& world);
  ~ScoreReport();
  ScoreReport(const ScoreReport&) = delete;
  ScoreReport& operator=(const ScoreReport&) = delete;

  std::string SummaryLine() const;
  long long VoxelsDestroyed() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarnwell::app
