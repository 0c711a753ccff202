#pragma once

#include <memory>
#include <string>

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// The headless run's player: each frame it pushes the stick ("Move") toward the middle of the
// nearest building still standing (voxels left, not ignored), relative to the camera's heading as
// a player would, so the body smashes its way in; it moves on when the building is smashed or the
// body has got no nearer its middle for a few seconds, and taps "Attack" now and then. It writes
// the Scripted input source only. It also keeps the monster's path length for the summary:
// "tarnwell: monster walked D m, seen at viewport (X, Y) from C m" or "tarnwell: no monster".
class Autoplay {
 public:
  explicit Autoplay(engine::scene::World& world);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  std::string SummaryLine() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarnwell::app
