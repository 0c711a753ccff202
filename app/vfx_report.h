#pragma once

#include <memory>
#include <string>

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// What the run's visual feedback did: "tarnwell: vfx: debris bursts B, debris particles P, debris
// instances I, most particles alive A, flashes F, hit bursts H, level-up effects L, weapon
// effects W, dead cars C". B: debris effects played; P: particles they placed; I: distinct debris
// effects the pool made; A: most live particles in one frame; F: material flashes started; H: hit
// bursts; L: level-up effects; W: guns whose effects played; C: cars that exploded. Counted by the
// running level's systems; A is sampled once a frame.
class VfxReport {
 public:
  explicit VfxReport(engine::scene::World& world);
  ~VfxReport();
  VfxReport(const VfxReport&) = delete;
  VfxReport& operator=(const VfxReport&) = delete;

  std::string SummaryLine() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarnwell::app
